#include "formats/CSVImporter.h"

#include "formats/CSVDelimiterGuess.h"
#include "formats/CSVParallelCollector.h"
#include "formats/CSVReader.h"
#include "formats/CSVWhiteSpace.h"
#include "formats/FileBuffer.h"
#include "formats/TextColumnsCollector.h"
#include "formats/TextDecoding.h"
#include "formats/Utf8Validation.h"

#include <algorithm>

namespace {

// The text before the heading line: a byte-order mark and the blank lines (white space at most)
// that the delimiter guess passes over too. A quoted empty heading is not blank.
struct LeadingBlankLines {
    std::size_t length = 0;
    std::size_t lineCount = 0;
};

LeadingBlankLines leadingBlankLines(std::string_view text, char delimiter)
{
    LeadingBlankLines blank;
    if (text.starts_with("\xEF\xBB\xBF"))
        blank.length = 3;
    for (;;) {
        const std::size_t pos = skipCSVWhiteSpace(text, blank.length, delimiter);
        const std::string_view rest = text.substr(pos);
        const std::size_t lineEnd = rest.starts_with("\r\n") ? 2 : rest.starts_with('\r') || rest.starts_with('\n') ? 1 : 0;
        // White space up to the end is a blank last line: there is no heading line at all.
        if (lineEnd == 0 && rest.empty())
            return {text.size(), blank.lineCount};
        if (lineEnd == 0)
            return blank;
        blank.length = pos + lineEnd;
        ++blank.lineCount;
    }
}

// Hands the memory of a file back to the system behind the reader, a few megabytes at a time.
// Reading it again would give zero bytes, so the line ends handed back are counted: a parse
// error still names its line.
class ReadTextRelease {
public:
    ReadTextRelease(FileBuffer& buffer, std::string_view readerText)
        : buffer_(buffer), readerStart_(std::size_t(readerText.data() - buffer.bytes().data()))
    {
    }

    // A record has been stored; `lastField` is its last field. Everything before it has been read.
    void recordStored(const CSVField& lastField)
    {
        // Unescaped fields lie in the reader's own memory.
        if (++records_ % checkInterval != 0 || lastField.unescaped)
            return;
        const std::size_t readUpTo = std::size_t(lastField.text.data() - buffer_.bytes().data());
        if (readUpTo < buffer_.releasedLength() + releaseStep)
            return;
        countLineEnds(buffer_.releasable(readUpTo));
        buffer_.releaseBefore(readUpTo);
    }

    std::size_t releasedLineCount() const { return lineCount_; }

private:
    static constexpr std::size_t checkInterval = 4096;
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
    std::size_t records_ = 0;
    std::size_t lineCount_ = 0;
};

// The table of the text; with a release, the text lies in its file buffer, which is handed back
// as the reading goes on.
ParsedCSV parseText(std::string_view text, const TableFactory& factory, FileBuffer* release)
{
    const char delimiter = guessCSVDelimiter(text);
    const LeadingBlankLines blank = leadingBlankLines(text, delimiter);
    const std::string_view readerText = text.substr(blank.length);
    // Field by field: each field is copied into its column before the reader moves on.
    CSVReader reader(readerText, delimiter);
    std::optional<ReadTextRelease> textRelease;
    if (release)
        textRelease.emplace(*release, readerText);
    std::vector<BuiltColumn> columns;
    TextColumnsCollector collector;
    try {
        while (const std::optional<CSVField> field = reader.nextField()) {
            columns.push_back({ColumnHeading::text(std::string(field->text)), Alignment::unspecified, {}, 0});
            if (field->endsRecord)
                break;
        }
        collector = TextColumnsCollector(columns.size());
        while (const std::optional<CSVField> field = reader.nextField()) {
            collector.appendField(field->text);
            if (!field->endsRecord)
                continue;
            collector.endRow();
            if (textRelease)
                textRelease->recordStored(*field);
        }
    } catch (const CSVParseError& error) {
        // Where the problem lies in the whole text.
        const std::size_t releasedLines = textRelease ? textRelease->releasedLineCount() : 0;
        throw CSVParseError(error.kind(), error.character(), error.line() + blank.lineCount + releasedLines,
                            error.byteOffset() + blank.length);
    }

    std::vector<ColumnData> data = collector.build();
    // Fields beyond the heading line make columns of their own, with empty text headings.
    columns.resize(data.size(), BuiltColumn{ColumnHeading::text(""), Alignment::unspecified, {}, 0});
    for (std::size_t i = 0; i < columns.size(); ++i) {
        columns[i].data = std::move(data[i]);
        columns[i].rowCount = collector.rowCount();
    }
    return {factory.makeTable(std::move(columns), AppSettings()), delimiter};
}

// A long file of valid UTF-8 read in parts on several threads, or none; `handedBack` as the
// collector says.
std::optional<ImportedCSV> importInParts(FileBuffer& file, const TableFactory& factory, bool& handedBack)
{
    handedBack = false;
    const std::string_view bytes = file.bytes();
    if (bytes.size() < 2 * CSVParallelCollector::partSize || !utf8::isValid(bytes))
        return std::nullopt;
    const bool hasByteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
    const std::string_view text = bytes.substr(hasByteOrderMark ? 3 : 0);
    const char delimiter = guessCSVDelimiter(text);
    const LeadingBlankLines blank = leadingBlankLines(text, delimiter);
    auto columns = CSVParallelCollector::collect(text.substr(blank.length), delimiter, file, handedBack);
    if (!columns)
        return std::nullopt;
    return ImportedCSV{factory.makeTable(std::move(*columns), AppSettings()),
                       hasByteOrderMark ? TextEncoding::utf8WithByteOrderMark : TextEncoding::utf8, delimiter};
}

} // namespace

ImportedCSV CSVImporter::importFile(const std::filesystem::path& path, const TableFactory& factory) const
{
    FileBuffer buffer(path);
    bool handedBack = false;
    if (auto imported = importInParts(buffer, factory, handedBack))
        return std::move(*imported);
    // One pass names a fault exactly, from the file's bytes as they are now.
    if (handedBack)
        buffer = FileBuffer(path);
    const std::string_view bytes = buffer.bytes();
    // Valid UTF-8 is read where it lies, as decodeText would read it: without its byte-order mark.
    if (utf8::isValid(bytes)) {
        const bool hasByteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
        ParsedCSV parsed = parseText(bytes.substr(hasByteOrderMark ? 3 : 0), factory, &buffer);
        return {std::move(parsed.table), hasByteOrderMark ? TextEncoding::utf8WithByteOrderMark : TextEncoding::utf8,
                parsed.delimiterCharacter};
    }
    std::string copy(bytes);
    buffer = FileBuffer();
    return importBytes(std::move(copy), factory);
}

ImportedCSV CSVImporter::importBytes(std::string bytes, const TableFactory& factory) const
{
    const DecodedText decoded = decodeText(std::move(bytes));
    ParsedCSV parsed = parse(decoded.text, factory);
    return {std::move(parsed.table), decoded.encoding, parsed.delimiterCharacter};
}

ParsedCSV CSVImporter::parse(std::string_view text, const TableFactory& factory) const
{
    return parseText(text, factory, nullptr);
}
