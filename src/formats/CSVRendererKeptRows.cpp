#include "formats/CSVReader.h"
#include "formats/CSVRecords.h"
#include "formats/CSVRenderer.h"
#include "formats/SourceBytes.h"
#include "formats/TableRowReader.h"
#include "formats/TextDecoding.h"

namespace {

// Whether every field of the record, and an empty field for each column after its last, reads as
// the table's column does (`holds(column, field)`).
template <class Holds> bool recordHolds(std::string_view record, char delimiter, std::uint64_t columns, Holds&& holds)
{
    CSVReader reader(record, delimiter);
    std::uint64_t column = 0;
    try {
        while (std::optional<CSVField> field = reader.nextField())
            if (++column > columns || !holds(Index(column), field->text))
                return false;
    } catch (const CSVParseError&) {
        return false;
    }
    for (++column; column <= columns; ++column)
        if (!holds(Index(column), std::string_view()))
            return false;
    return true;
}

// A non-empty field reads as a text cell holding it, an empty one as an empty cell.
bool recordHoldsRow(std::string_view record, char delimiter, const Table& table, const TableRowReader& rows)
{
    return recordHolds(record, delimiter, table.tableSize().columns.value, [&](Index column, std::string_view field) {
        const CellRef& cell = rows.cell(column);
        return field.empty() ? cell.isEmpty() : cell.kind() == CellData::Kind::text && cell.text() == field;
    });
}

// A field reads as a heading of its text; an empty field is the heading of a column without one too.
bool recordHoldsHeadings(std::string_view record, char delimiter, const Table& table)
{
    return recordHolds(record, delimiter, table.tableSize().columns.value,
                       [&](Index column, std::string_view field) { return table.heading(column).string() == field; });
}

} // namespace

bool CSVRenderer::writeKeepingSource(TextOutput& out) const
{
    const RowOrigins& origins = table_.rowOrigins();
    const SourceSpan& span = origins.span();
    if (!origins.hasSource() || span.format != SourceFormat::delimitedText || span.delimiter != delimiter_)
        return false;
    const std::optional<SourceBytes::View> view = span.bytes->read();
    const std::optional<std::string_view> bytes = view ? view->of(span) : std::nullopt;
    if (!bytes)
        return false;
    const CSVRecords records(utf8TextView(*bytes).text, delimiter_);
    if (records.count() != span.records || records.count() == 0)
        return false;

    const std::string_view fileLineEnd = lineEndingText(lineEnds_.lineEnding);
    // The line end written after the line before: the one it was read with, else the file's.
    std::string_view pendingLineEnd;
    const auto endOf = [&](std::string_view recordLineEnd) { return recordLineEnd.empty() ? fileLineEnd : recordLineEnd; };

    out.text += records.leading();
    if (recordHoldsHeadings(records.content(0), delimiter_, table_)) {
        out.text += records.content(0);
        pendingLineEnd = endOf(records.lineEnd(0));
    } else {
        out.text += headerLine();
        pendingLineEnd = fileLineEnd;
    }
    out.pieceDone();

    TableRowReader rows(table_);
    std::string cellText;
    while (rows.next()) {
        out.text += pendingLineEnd;
        const std::optional<RowOrigins::Origin> origin = origins.origin(rows.row());
        if (origin && origin->record < records.count()
            && (!origin->edited || recordHoldsRow(records.content(origin->record), delimiter_, table_, rows))) {
            out.text += records.content(origin->record);
            pendingLineEnd = endOf(records.lineEnd(origin->record));
        } else {
            const std::size_t used = out.text.size();
            out.text.resize(writeRowLine(out.text, used, false, rows, cellText));
            pendingLineEnd = fileLineEnd;
        }
        out.pieceDone();
    }
    if (lineEnds_.endsWithLineEnd)
        out.text += pendingLineEnd;
    out.finish();
    return true;
}
