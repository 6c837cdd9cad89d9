#include "formats/CSVParallelCollector.h"

#include "formats/CSVColumnsReading.h"
#include "formats/ImportProgress.h"
#include "utilities/ParallelWork.h"

#include <algorithm>
#include <atomic>

namespace {

constexpr std::size_t maximumParts = 16;
// Pages are handed back a huge page at a time: every part running at once holds little of the
// file beside the table it builds.
constexpr std::size_t releaseStep = std::size_t(2) << 20;

struct Part {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::vector<ColumnData> data;
    std::size_t rowCount = 0;
    bool complete = false;
};

std::size_t quotesIn(std::string_view text) { return std::size_t(std::count(text.begin(), text.end(), '"')); }

// Where parts begin: after a line feed near each even share of the text with an even number of
// double quotes before it, so outside any quoted field of well-formed text. A cut before a
// byte-order mark is passed over, as a reader starting there would drop the mark.
std::vector<std::size_t> cuts(std::string_view text, std::size_t count)
{
    std::vector<std::size_t> shares(count + 1);
    for (std::size_t i = 0; i <= count; ++i)
        shares[i] = text.size() / count * i;
    shares[count] = text.size();
    std::vector<std::size_t> quotes(count);
    forEachInParallel(count, [&](std::size_t i) {
        quotes[i] = quotesIn(text.substr(shares[i], shares[i + 1] - shares[i]));
    });
    std::vector<std::size_t> starts = {0};
    std::size_t quotesBefore = 0;
    for (std::size_t i = 1; i < count; ++i) {
        quotesBefore += quotes[i - 1];
        std::size_t parity = quotesBefore % 2;
        for (std::size_t pos = shares[i]; pos < text.size(); ++pos) {
            if (text[pos] == '"')
                parity ^= 1;
            else if (text[pos] == '\n' && parity == 0 && pos + 1 < text.size()
                     && !text.substr(pos + 1).starts_with("\xEF\xBB\xBF")) {
                if (pos + 1 > starts.back())
                    starts.push_back(pos + 1);
                break;
            }
        }
    }
    starts.push_back(text.size());
    return starts;
}

// Reads the part's records (the first part's heading line into `headings`), handing the file's
// pages back behind it and telling the progress block by block. Complete when the part reads to
// its end without a fault.
void readPart(std::string_view text, char delimiter, Part& part, std::vector<BuiltColumn>* headings,
              FileBuffer& file, ImportProgress& progress, std::atomic<bool>& handedBack)
{
    const std::size_t partOffset = std::size_t(text.data() - file.bytes().data()) + part.begin;
    std::size_t handedBackTo = partOffset;
    try {
        CSVReader reader(text.substr(part.begin, part.end - part.begin), delimiter);
        if (headings)
            *headings = readCSVHeadingColumns(reader);
        TextColumnsCollector collector = readCSVRecords(reader, headings ? headings->size() : 0, progress,
                                                        [&](std::size_t position) {
            // Everything before the reader's position has gone into the columns.
            if (partOffset + position >= handedBackTo + releaseStep) {
                file.releasePages(handedBackTo, partOffset + position);
                handedBackTo = partOffset + position;
                handedBack = true;
            }
        });
        // What is left of a long part has been read too.
        const std::size_t partLength = part.end - part.begin;
        if (partLength >= releaseStep && file.releasePages(handedBackTo, partOffset + partLength))
            handedBack = true;
        part.rowCount = collector.rowCount();
        part.data = collector.build();
        part.complete = true;
    } catch (const CSVParseError&) {
        // Left incomplete: the single pass that follows meets the fault again and reports it.
    }
}

} // namespace

std::optional<std::vector<BuiltColumn>> CSVParallelCollector::collect(std::string_view text, char delimiter,
                                                                      FileBuffer& file, ImportProgress& progress,
                                                                      bool& handedBack, std::size_t partLength)
{
    handedBack = false;
    const std::size_t byLength = text.size() / std::max<std::size_t>(partLength, 1);
    const std::size_t count = std::min({std::size_t(hardwareThreads()), maximumParts, byLength});
    if (count < 2)
        return std::nullopt;
    const std::vector<std::size_t> starts = cuts(text, count);
    if (starts.size() < 3)
        return std::nullopt;
    std::vector<Part> parts(starts.size() - 1);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        parts[i].begin = starts[i];
        parts[i].end = starts[i + 1];
    }
    std::vector<BuiltColumn> columns;
    std::atomic<bool> released = false;
    forEachInParallel(parts.size(), [&](std::size_t i) {
        readPart(text, delimiter, parts[i], i == 0 ? &columns : nullptr, file, progress, released);
    });
    handedBack = released;
    if (!std::all_of(parts.begin(), parts.end(), [](const Part& part) { return part.complete; }))
        return std::nullopt;

    // Fields beyond the heading line make columns of their own, with empty text headings.
    std::size_t columnCount = columns.size();
    std::uint64_t rowCount = 0;
    for (const Part& part : parts) {
        columnCount = std::max(columnCount, part.data.size());
        rowCount += part.rowCount;
    }
    columns.resize(columnCount, BuiltColumn{ColumnHeading::text(""), Alignment::unspecified, {}, 0});
    for (std::size_t c = 0; c < columnCount; ++c) {
        ColumnDataBuilder joined;
        std::uint64_t rowsBefore = 0;
        for (const Part& part : parts) {
            if (c < part.data.size())
                joined.appendShifted(part.data[c], rowsBefore);
            rowsBefore += part.rowCount;
        }
        columns[c].data = joined.build();
        columns[c].rowCount = rowCount;
    }
    return columns;
}
