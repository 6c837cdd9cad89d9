#include "formats/TabularImporter.h"

#include "formats/ImportProgress.h"
#include "formats/TextColumnsCollector.h"
#include "utilities/TextHelpers.h"

#include <vector>

namespace {

// The length of the line break at `pos`, or 0. After the line ends are normalised, the breaks
// left are LF, VT and FF, and NEL, LS and PS in UTF-8.
std::size_t lineBreakLength(std::string_view text, std::size_t pos)
{
    const char c = text[pos];
    if (c == '\n' || c == '\v' || c == '\f')
        return 1;
    const std::string_view rest = text.substr(pos);
    if (rest.starts_with("\xC2\x85"))
        return 2;
    if (rest.starts_with("\xE2\x80\xA8") || rest.starts_with("\xE2\x80\xA9"))
        return 3;
    return 0;
}

} // namespace

Table TabularImporter::importTable(std::string_view text, const TableFactory& factory, const ImportOptions& options) const
{
    const std::string normalized = text::normalizingLineEndings(text);
    const std::string_view lines(normalized);
    ImportProgress progress(options.control, lines.size());
    std::size_t reportedTo = 0;
    TextColumnsCollector collector;
    std::vector<std::string_view> fields;
    std::size_t fieldStart = 0;
    // Every byte that may end a field: the tab, and the first byte of every line break.
    constexpr std::string_view fieldEndStarts = "\t\n\v\f\xC2\xE2";
    for (std::size_t pos = lines.find_first_of(fieldEndStarts);; pos = lines.find_first_of(fieldEndStarts, pos)) {
        if (pos == std::string_view::npos) {
            // A line end at the end of the text ends the last row; it starts no other.
            const bool endedByLineBreak = fields.empty() && fieldStart == lines.size() && collector.rowCount() > 0;
            if (!endedByLineBreak) {
                fields.push_back(lines.substr(fieldStart));
                collector.appendRow(fields);
            }
            break;
        }
        const std::size_t breakLength = lineBreakLength(lines, pos);
        if (breakLength == 0 && lines[pos] != '\t') {
            ++pos;
            continue;
        }
        fields.push_back(lines.substr(fieldStart, pos - fieldStart));
        pos += std::max<std::size_t>(breakLength, 1);
        fieldStart = pos;
        if (breakLength > 0) {
            collector.appendRow(fields);
            fields.clear();
            if (collector.rowCount() % ImportProgress::blockRows == 0) {
                progress.advance(pos - reportedTo);
                reportedTo = pos;
            }
        }
    }

    std::vector<ColumnData> data = collector.build();
    std::vector<BuiltColumn> columns;
    columns.reserve(data.size());
    for (ColumnData& column : data)
        columns.push_back({ColumnHeading::none(), Alignment::unspecified, std::move(column), collector.rowCount()});
    Table table = factory.makeTable(std::move(columns), options);
    progress.finish();
    return table;
}
