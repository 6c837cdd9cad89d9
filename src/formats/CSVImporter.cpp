#include "formats/CSVImporter.h"

#include "formats/CSVDelimiterGuess.h"
#include "formats/CSVRecordReader.h"
#include "formats/CSVWhiteSpace.h"
#include "formats/FileReading.h"
#include "formats/TextColumnsCollector.h"
#include "formats/TextDecoding.h"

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
        if (lineEnd == 0)
            return blank;
        blank.length = pos + lineEnd;
        ++blank.lineCount;
    }
}

} // namespace

ImportedCSV CSVImporter::importFile(const std::filesystem::path& path, const TableFactory& factory) const
{
    return importBytes(readFileBytes(path), factory);
}

ImportedCSV CSVImporter::importBytes(std::string bytes, const TableFactory& factory) const
{
    const DecodedText decoded = decodeText(std::move(bytes));
    ParsedCSV parsed = parse(decoded.text, factory);
    return {std::move(parsed.table), decoded.encoding, parsed.delimiterCharacter};
}

ParsedCSV CSVImporter::parse(std::string_view text, const TableFactory& factory) const
{
    const char delimiter = guessCSVDelimiter(text);
    const LeadingBlankLines blank = leadingBlankLines(text, delimiter);
    CSVRecordReader reader(text.substr(blank.length), delimiter);
    std::vector<BuiltColumn> columns;
    TextColumnsCollector collector;
    try {
        if (const auto header = reader.nextRecord()) {
            for (const std::string_view field : *header)
                columns.push_back({ColumnHeading::text(std::string(field)), Alignment::unspecified, {}, 0});
        }
        collector = TextColumnsCollector(columns.size());
        while (const auto record = reader.nextRecord())
            collector.appendRow(*record);
    } catch (const CSVParseError& error) {
        // Where the problem lies in the whole text.
        throw CSVParseError(error.kind(), error.character(), error.line() + blank.lineCount,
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
