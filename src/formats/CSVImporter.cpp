#include "formats/CSVImporter.h"

#include "files/ContentsDigest.h"
#include "files/FileBuffer.h"
#include "formats/CSVColumnsReading.h"
#include "formats/CSVDelimiterGuess.h"
#include "formats/CSVParallelCollector.h"
#include "formats/CSVReader.h"
#include "formats/CSVRecords.h"
#include "formats/CSVWhiteSpace.h"
#include "formats/ImportProgress.h"
#include "formats/SourceBytes.h"
#include "formats/TextDecoding.h"

#include <algorithm>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// Hands the memory of a file back to the system behind the reader, a few megabytes at a time.
// Reading it again would give zero bytes, so the line ends handed back are counted: a parse
// error still names its line.
class ReadTextRelease {
public:
    ReadTextRelease(FileBuffer& buffer, std::string_view readerText)
        : buffer_(buffer), readerStart_(std::size_t(readerText.data() - buffer.bytes().data()))
    {
    }

    // Everything before `readerPosition` (an offset in the reader's text) has been read and copied.
    void readUpTo(std::size_t readerPosition)
    {
        const std::size_t readUpTo = readerStart_ + readerPosition;
        if (readUpTo < buffer_.releasedLength() + releaseStep)
            return;
        countLineEnds(buffer_.releasable(readUpTo));
        buffer_.releaseBefore(readUpTo);
    }

    std::size_t releasedLineCount() const { return lineCount_; }

private:
    static constexpr std::size_t releaseStep = std::size_t(8) << 20;

    // As the reader counts lines: LF, CR LF and a lone CR each end one.
    void countLineEnds(std::string_view region)
    {
        const std::string_view bytes = buffer_.bytes();
        const std::size_t begin = std::max(readerStart_, std::size_t(region.data() - bytes.data()));
        const std::size_t end = std::size_t(region.data() + region.size() - bytes.data());
        if (begin >= end)
            return;
        const std::string_view counted = bytes.substr(begin, end - begin);
        lineCount_ += std::size_t(std::count(counted.begin(), counted.end(), '\n'));
        for (std::size_t cr = counted.find('\r'); cr != std::string_view::npos; cr = counted.find('\r', cr + 1)) {
            // The byte after the region is still there to look at.
            if (begin + cr + 1 == bytes.size() || bytes[begin + cr + 1] != '\n')
                ++lineCount_;
        }
    }

    FileBuffer& buffer_;
    std::size_t readerStart_;
    std::size_t lineCount_ = 0;
};

// The table of the text; with a release, the text lies in its file buffer, which is handed back
// as the reading goes on.
ParsedCSV parseText(std::string_view text, const TableFactory& factory, const ImportOptions& options,
                    ImportProgress& progress, FileBuffer* release)
{
    const char delimiter = guessCSVDelimiter(text);
    const CSVLeadingBlankLines blank = csvLeadingBlankLines(text, delimiter);
    const std::string_view readerText = text.substr(blank.length);
    CSVReader reader(readerText, delimiter);
    std::optional<ReadTextRelease> textRelease;
    if (release)
        textRelease.emplace(*release, readerText);
    std::vector<BuiltColumn> columns;
    TextColumnsCollector collector;
    try {
        columns = readCSVHeadingColumns(reader);
        collector = readCSVRecords(reader, columns.size(), progress, [&](std::size_t position) {
            if (textRelease)
                textRelease->readUpTo(position);
        });
    } catch (const CSVParseError& error) {
        // Where the problem lies in the whole text.
        const std::size_t releasedLines = textRelease ? textRelease->releasedLineCount() : 0;
        throw error.movedBy(blank.lineCount + releasedLines, blank.length);
    }

    std::vector<ColumnData> data = collector.build();
    // Fields beyond the heading line make columns of their own, with empty text headings.
    columns.resize(data.size(), BuiltColumn{ColumnHeading::text(""), Alignment::unspecified, {}, 0});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].data = std::move(data[i]);
        columns[i].rowCount = collector.rowCount();
    }
    return {factory.makeTable(std::move(columns), options), delimiter};
}

// The table of a long text of valid UTF-8 lying in `file`, read in parts on several threads, or
// none; `handedBack` as the collector says.
std::optional<Table> importInParts(std::string_view text, FileBuffer& file, const TableFactory& factory,
                                   const ImportOptions& options, ImportProgress& progress, char delimiter,
                                   bool& handedBack)
{
    handedBack = false;
    if (text.size() < 2 * CSVParallelCollector::partSize)
        return std::nullopt;
    const CSVLeadingBlankLines blank = csvLeadingBlankLines(text, delimiter);
    auto columns = CSVParallelCollector::collect(text.substr(blank.length), delimiter, file, progress, handedBack);
    if (!columns)
        return std::nullopt;
    return factory.makeTable(std::move(*columns), options);
}

// The threads that read a long file leave the memory they freed in their own heaps: it goes
// back to the system, so that a table that stays open does not keep it resident.
void handBackFreedMemory()
{
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}

// Lets saving copy the rows the user does not change from the file, when the file is UTF-8
// (which the rows are copied in) and did not change while it was read.
void keepSource(Table& table, const std::shared_ptr<SourceBytes>& source, std::uint64_t fileSize, TextEncoding encoding,
                char delimiter)
{
    if (!servesAsSource(source, fileSize, encoding))
        return;
    const std::uint64_t rows = table.tableSize().rows.value;
    // A table without columns was read from no heading line: there is nothing to copy.
    if (table.tableSize().columns.value == 0)
        return;
    table.setRowOrigins(RowOrigins(wholeSource(source, fileSize, rows + 1, SourceFormat::delimitedText, delimiter), rows, 1));
}

} // namespace

ImportedCSV CSVImporter::importFile(const std::filesystem::path& path, const TableFactory& factory,
                                    const ImportOptions& options) const
{
    return importFile(OpenedFile::open(path), factory, options);
}

ImportedCSV CSVImporter::importFile(const OpenedFile& file, const TableFactory& factory, const ImportOptions& options) const
{
    const std::shared_ptr<SourceBytes> source = SourceBytes::openFile(file);
    FileBuffer buffer(file);
    const std::uint64_t fileSize = buffer.bytes().size();
    ImportProgress progress(options.control, buffer.bytes().size());
    std::optional<FileText> text;
    text.emplace(buffer.bytes(), &progress);
    std::optional<std::uint64_t> bytesDigest;
    const LineEnds lineEnds = delimitedTextLineEnds(text->text());
    if (text->isLent()) {
        const char delimiter = guessCSVDelimiter(text->text());
        bool handedBack = false;
        if (std::optional<Table> table =
                importInParts(text->text(), buffer, factory, options, progress, delimiter, handedBack)) {
            progress.finish();
            keepSource(*table, source, fileSize, text->encoding(), delimiter);
            handBackFreedMemory();
            return {std::move(*table), text->encoding(), delimiter, lineEnds, source ? source->digest() : std::nullopt};
        }
        // One pass names a fault exactly, from the file's bytes as they are now.
        if (handedBack) {
            text.reset();
            buffer = FileBuffer(file);
            text.emplace(buffer.bytes(), &progress);
        }
        progress.startOver();
    } else {
        // The decoded text holds all that is left to read: the bytes' digest is taken before they go.
        bytesDigest = ContentsDigest::of(buffer.bytes());
        buffer = FileBuffer();
    }
    ParsedCSV parsed = parseText(text->text(), factory, options, progress, text->isLent() ? &buffer : nullptr);
    progress.finish();
    keepSource(parsed.table, source, fileSize, text->encoding(), parsed.delimiterCharacter);
    // Lent text was handed back as it was read: only the source's digest of it is left.
    const std::optional<std::uint64_t> digest = bytesDigest ? bytesDigest : source ? source->digest() : std::nullopt;
    return {std::move(parsed.table), text->encoding(), parsed.delimiterCharacter, lineEnds, digest};
}

ImportedCSV CSVImporter::importBytes(std::string bytes, const TableFactory& factory, const ImportOptions& options) const
{
    const FileText text(std::move(bytes));
    ImportProgress progress(options.control, text.text().size());
    ParsedCSV parsed = parseText(text.text(), factory, options, progress, nullptr);
    progress.finish();
    return {std::move(parsed.table), text.encoding(), parsed.delimiterCharacter, delimitedTextLineEnds(text.text()), std::nullopt};
}

ParsedCSV CSVImporter::parse(std::string_view text, const TableFactory& factory, const ImportOptions& options) const
{
    ImportProgress progress(options.control, text.size());
    ParsedCSV parsed = parseText(text, factory, options, progress, nullptr);
    progress.finish();
    return parsed;
}
