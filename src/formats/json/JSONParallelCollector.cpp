#include "formats/json/JSONParallelCollector.h"

#include "formats/ImportProgress.h"
#include "formats/Utf8Validation.h"
#include "formats/json/CanonicalKeyIndex.h"
#include "formats/json/CanonicalText.h"
#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONColumnsCollector.h"
#include "formats/json/JSONWhitespace.h"
#include "utilities/ParallelWork.h"

#include <algorithm>

namespace json {

namespace {

constexpr std::size_t npos = std::string_view::npos;
constexpr unsigned maximumParts = 16;

bool isPlainSpace(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// The offset of the first "{" after `from` that stands behind "}", "," and whitespace only.
std::size_t objectStartAfter(std::string_view document, std::size_t from)
{
    for (std::size_t comma = document.find(',', from); comma != npos; comma = document.find(',', comma + 1)) {
        std::size_t before = comma;
        while (before > from && isPlainSpace(document[before - 1]))
            --before;
        if (before == from || document[before - 1] != '}')
            continue;
        std::size_t after = comma + 1;
        while (after < document.size() && isPlainSpace(document[after]))
            ++after;
        if (after < document.size() && document[after] == '{')
            return after;
    }
    return npos;
}

struct Part {
    std::size_t begin = 0;  // its first element; the first part starts at the document's start
    std::size_t end = npos; // the next part's first element; npos for the last part
    std::vector<BuiltColumn> columns;
    std::uint64_t rowCount = 0;
    bool complete = false;
};

// Reads the part's objects into its columns, telling the progress how far it has come once a
// block. The part is complete when it ends exactly where the next one begins (or, for the last,
// at the array's end) without a fault.
void readPart(std::string_view document, Part& part, bool first, bool checkUtf8, ImportProgress& progress)
{
    const std::string_view bytes = document.substr(part.begin, part.end == npos ? npos : part.end - part.begin);
    if (checkUtf8 && utf8::validPrefixLengthOnThisThread(bytes) != bytes.size())
        return;
    try {
        JSONArrayReader reader = first ? JSONArrayReader(document) : JSONArrayReader(document, part.begin);
        JSONColumnsCollector collector;
        bool reachedEnd = part.end == npos;
        std::size_t reportedTo = part.begin;
        while (const JSONObjectView* object = reader.next()) {
            collector.appendRow(*object);
            if (collector.rowCount() % ImportProgress::blockRows == 0) {
                progress.advance(reader.endOffset() - reportedTo);
                reportedTo = reader.endOffset();
            }
            if (part.end == npos)
                continue;
            std::string_view rest = document.substr(reader.endOffset());
            skipWhitespace(rest);
            const std::size_t next = document.size() - rest.size();
            if (next >= part.end) {
                reachedEnd = next == part.end;
                break;
            }
        }
        if (!reachedEnd)
            return;
        part.rowCount = collector.rowCount();
        part.columns = collector.build();
        part.complete = true;
    } catch (const ImportCancelled&) {
        throw;
    } catch (const std::exception&) {
        // Left incomplete: the single pass that follows meets the fault again and reports it.
    }
}

std::vector<Part> cutIntoParts(std::string_view document, std::size_t partSize)
{
    const unsigned threads = hardwareThreads();
    const std::size_t byLength = document.size() / std::max<std::size_t>(partSize, 1);
    const std::size_t count = std::min<std::size_t>({threads, maximumParts, byLength});
    std::vector<Part> parts(1);
    for (std::size_t i = 1; i < count; ++i) {
        const std::size_t from = std::max(document.size() / count * i, parts.back().begin + 1);
        const std::size_t start = objectStartAfter(document, from);
        if (start == npos)
            break;
        parts.back().end = start;
        parts.emplace_back().begin = start;
    }
    return parts;
}

// The parts' columns one after another, each key's cells in one column as the first part
// that has the key heads it.
std::vector<BuiltColumn> joined(std::vector<Part>& parts)
{
    struct Column {
        ColumnHeading heading;
        ColumnDataBuilder cells;
    };
    std::vector<Column> columns;
    CanonicalKeyIndex<std::string> index;
    std::string storage;
    std::uint64_t rowsBefore = 0;
    for (Part& part : parts) {
        for (BuiltColumn& column : part.columns) {
            const std::string_view canonical = canonicalForm(column.heading.string(), storage);
            std::size_t position;
            if (const auto found = index.find(canonical)) {
                position = *found;
            } else {
                position = columns.size();
                index.append(canonical);
                columns.push_back({std::move(column.heading), {}});
            }
            columns[position].cells.appendShifted(column.data, rowsBefore);
        }
        part.columns.clear();
        rowsBefore += part.rowCount;
    }
    std::vector<BuiltColumn> built;
    built.reserve(columns.size());
    for (Column& column : columns)
        built.push_back({std::move(column.heading), Alignment::unspecified, column.cells.build(), rowsBefore});
    return built;
}

} // namespace

std::optional<std::vector<BuiltColumn>> JSONParallelCollector::collect(std::string_view document,
                                                                        ImportProgress& progress, bool checkUtf8,
                                                                        std::size_t partSize)
{
    std::vector<Part> parts = cutIntoParts(document, partSize);
    if (parts.size() < 2)
        return std::nullopt;
    forEachInParallel(parts.size(), [&](std::size_t i) { readPart(document, parts[i], i == 0, checkUtf8, progress); });
    if (!std::all_of(parts.begin(), parts.end(), [](const Part& part) { return part.complete; }))
        return std::nullopt;
    return joined(parts);
}

} // namespace json
