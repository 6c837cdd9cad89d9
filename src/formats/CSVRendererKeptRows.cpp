#include "formats/CSVReader.h"
#include "formats/CSVRecords.h"
#include "formats/CSVRenderer.h"
#include "formats/ParallelRowText.h"
#include "formats/SourceBytes.h"
#include "formats/SourceCopies.h"
#include "formats/TableRowReader.h"
#include "formats/TextDecoding.h"

namespace {

// Whether every field of the record, and an empty field for each column after its last, reads as
// the table's column does (`holds(column, field)`); with `fieldPerColumn`, the record must have a
// field for every column.
template <class Holds>
bool recordHolds(std::string_view record, char delimiter, std::uint64_t columns, bool fieldPerColumn, Holds&& holds)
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
    if (fieldPerColumn && column < columns)
        return false;
    for (++column; column <= columns; ++column)
        if (!holds(Index(column), std::string_view()))
            return false;
    return true;
}

// A non-empty field reads as a text cell holding it, an empty one as an empty cell. `cell` gives
// the row's cell in a column.
template <class Cell> bool recordHoldsRow(std::string_view record, char delimiter, const Table& table, Cell&& cell)
{
    return recordHolds(record, delimiter, table.tableSize().columns.value, false, [&](Index column, std::string_view field) {
        const CellRef stored = cell(column);
        return field.empty() ? stored.isEmpty() : stored.kind() == CellData::Kind::text && stored.text() == field;
    });
}

// A field reads as a heading of its text; an empty field is the heading of a column without one too.
// The heading line has a field for every column: one that a column was added to is written anew.
bool recordHoldsHeadings(std::string_view record, char delimiter, const Table& table)
{
    return recordHolds(record, delimiter, table.tableSize().columns.value, true,
                       [&](Index column, std::string_view field) { return table.heading(column).string() == field; });
}

} // namespace

bool CSVRenderer::writeKeepingSource(TextOutput& out) const
{
    const RowOrigins& origins = table_.rowOrigins();
    const SourceSpan& span = origins.span();
    if (!origins.hasSource() || span.format != SourceFormat::delimitedText || span.delimiter != delimiter_)
        return false;
    std::optional<SourceBytes::View> read = span.bytes->read();
    const auto view = read ? std::make_shared<const SourceBytes::View>(std::move(*read)) : nullptr;
    const std::optional<std::string_view> bytes = view ? view->of(span) : std::nullopt;
    if (!bytes)
        return false;
    const CSVRecords records(utf8TextView(*bytes).text, delimiter_);
    if (records.count() != span.records || records.count() == 0)
        return false;
    // A save notes where the bytes it copies land, so that they can be read from the new file.
    SourceCopies* copies = SourceCopies::current();
    if (copies)
        copies->read(span.bytes, view);
    const auto append = [&](std::string_view piece) { copies ? copies->append(out, piece) : void(out.text += piece); };

    const std::string_view fileLineEnd = lineEndingText(lineEnds_.lineEnding);
    // The record a row is written as, while it reads as the row; `cell` gives the row's cells.
    const auto keptRecord = [&](Index row, auto&& cell) -> std::optional<std::size_t> {
        const std::optional<RowOrigins::Origin> origin = origins.origin(row);
        if (!origin || origin->record >= records.count()
            || (origin->edited && !recordHoldsRow(records.content(origin->record), delimiter_, table_, cell)))
            return std::nullopt;
        return std::size_t(origin->record);
    };
    const auto storedCell = [&](Index row) {
        return [&, row](Index column) { return table_.storedCell(column, row).value_or(CellRef()); };
    };
    // The line end after a line: the one its record was read with, else the file's.
    const auto lineEndAfter = [&](std::optional<std::size_t> record) {
        const std::string_view own = record ? records.lineEnd(*record) : std::string_view();
        return own.empty() ? fileLineEnd : own;
    };

    append(records.leading());
    const bool headingsKept = recordHoldsHeadings(records.content(0), delimiter_, table_);
    append(headingsKept ? records.content(0) : std::string_view(headerLine()));
    const std::optional<std::size_t> headingRecord = headingsKept ? std::optional<std::size_t>(0) : std::nullopt;
    out.pieceDone();

    // Each row is its line end after the line before and its own line; blocks of rows on several threads.
    std::vector<SourceCopies::Stretch> stretches(copies ? ParallelRowText::blockCount(table_.tableSize().rows.value) : 0);
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        SourceCopies::Stretch* stretch = copies ? &stretches[ParallelRowText::blockOf(first)] : nullptr;
        if (stretch)
            *stretch = SourceCopies::Stretch(view->bytes(), text);
        const auto put = [&](std::string_view piece) { stretch ? stretch->append(text, piece) : void(text += piece); };
        std::optional<std::size_t> before = first == 1 ? headingRecord : keptRecord(Index(first - 1), storedCell(Index(first - 1)));
        TableRowReader rows(table_, Index(first), Index(last));
        std::string cellText;
        while (rows.next()) {
            put(lineEndAfter(before));
            before = keptRecord(rows.row(), [&](Index column) { return rows.cell(column); });
            if (before) {
                put(records.content(*before));
            } else {
                const std::size_t used = text.size();
                text.resize(writeRowLine(text, used, false, rows, cellText));
            }
        }
        if (stretch)
            stretch->end(text);
    };
    const std::uint64_t rowsAt = out.position();
    ParallelRowText::write(table_.tableSize().rows.value, renderRows, out);
    if (copies)
        copies->place(span.bytes, rowsAt, stretches);
    const std::uint64_t rowCount = table_.tableSize().rows.value;
    const std::optional<std::size_t> lastRecord =
        rowCount == 0 ? headingRecord : keptRecord(Index(rowCount), storedCell(Index(rowCount)));
    const std::string_view pendingLineEnd = lineEndAfter(lastRecord);
    if (lineEnds_.endsWithLineEnd)
        append(pendingLineEnd);
    out.finish();
    return true;
}
