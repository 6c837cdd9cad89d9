#include "model/TableDifference.h"

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t noRow = std::numeric_limits<std::uint64_t>::max();

struct StoredCell {
    std::uint64_t row;
    CellRef cell;
};
using Cells = std::vector<StoredCell>;
using Spans = std::vector<ColumnData::ChunkSpan>;

bool sameCell(const CellRef& a, const CellRef& b)
{
    if (a.kind() != b.kind())
        return false;
    return a.kind() == CellData::Kind::text ? a.text() == b.text() : a.intValue() == b.intValue();
}

// The cells of the two sides of a comparison, kept by each thread between differences: a
// difference after every edit would otherwise take fresh memory from the system for them each
// time, which costs more than the comparison.
struct CellBuffers {
    Cells before;
    Cells after;

    // A full comparison of large columns leaves large buffers; they are not kept.
    void releaseIfLarge()
    {
        constexpr std::size_t kept = 1 << 16;
        if (before.capacity() > kept)
            Cells().swap(before);
        if (after.capacity() > kept)
            Cells().swap(after);
    }
};
thread_local CellBuffers buffers;

// The non-empty cells of rows first ... last, into `cells`.
const Cells& cellsIn(const ColumnData* column, std::uint64_t first, std::uint64_t last, Cells& cells)
{
    cells.clear();
    if (column && first <= last)
        column->forEachInRange(Index(first), Index(last), [&](Index row, CellRef cell) {
            if (!cell.isEmpty())
                cells.push_back({row.value, cell});
        });
    return cells;
}

// The chunks that hold cells; an empty chunk says nothing about any row.
Spans spansOf(const ColumnData* column)
{
    if (!column)
        return {};
    Spans spans = column->chunkSpans();
    std::erase_if(spans, [](const ColumnData::ChunkSpan& span) { return !span.rows; });
    return spans;
}

std::uint64_t firstRow(const ColumnData::ChunkSpan& span) { return span.rows->first.value; }
std::uint64_t lastRow(const ColumnData::ChunkSpan& span) { return span.rows->second.value; }

bool sameStorage(const ColumnData* a, const ColumnData* b)
{
    return a == b || (a && b && a->sharesStorageWith(*b));
}

// Appends the rows whose cells differ between the two cell lists (both ascending by row).
void appendDifferingRows(const Cells& a, const Cells& b, std::vector<std::uint64_t>& rows)
{
    std::size_t i = 0, j = 0;
    while (i < a.size() || j < b.size()) {
        if (j == b.size() || (i < a.size() && a[i].row < b[j].row)) {
            rows.push_back(a[i++].row);
        } else if (i == a.size() || b[j].row < a[i].row) {
            rows.push_back(b[j++].row);
        } else {
            if (!sameCell(a[i].cell, b[j].cell))
                rows.push_back(a[i].row);
            ++i;
            ++j;
        }
    }
}

// The rows whose cells differ between two columns of the same row count. Chunks both hold at
// the same base are skipped; the cells are compared only between them.
std::vector<std::uint64_t> differingRows(const ColumnData* before, const ColumnData* after)
{
    std::vector<std::uint64_t> rows;
    if (sameStorage(before, after))
        return rows;
    const Spans a = spansOf(before), b = spansOf(after);
    const auto common = [&](std::size_t i, std::size_t j) {
        return i < a.size() && j < b.size() && a[i].identity == b[j].identity && a[i].base == b[j].base;
    };

    std::size_t i = 0, j = 0;
    std::uint64_t from = 1; // rows below are known equal
    while (i < a.size() || j < b.size()) {
        if (common(i, j)) {
            from = lastRow(a[i]) + 1;
            ++i;
            ++j;
            continue;
        }
        // Chunks lie in disjoint, ascending rows: stepping past whichever starts first meets
        // the next chunk both hold at the same place, which ends the run that differs.
        while ((i < a.size() || j < b.size()) && !common(i, j)) {
            if (j == b.size() || (i < a.size() && firstRow(a[i]) <= firstRow(b[j])))
                ++i;
            else
                ++j;
        }
        const std::uint64_t to = common(i, j) ? firstRow(a[i]) - 1 : noRow;
        appendDifferingRows(cellsIn(before, from, to, buffers.before), cellsIn(after, from, to, buffers.after), rows);
    }
    return rows;
}

// The first row of first ... last whose cell in `longer` differs from the one `old` (the
// shorter column's cells of those rows) holds there. This and the next walk `longer` from either
// end only as far as the first difference: many rows inserted or removed (a table grown or cut
// short) then cost as little as the cells that stay, not as the rows in between.
std::optional<std::uint64_t> firstDifferenceInPlace(const Cells& old, const ColumnData& longer, std::uint64_t first,
                                                    std::uint64_t last)
{
    if (first > last)
        return std::nullopt;
    std::optional<std::uint64_t> difference;
    std::size_t i = 0;
    longer.forEachInRangeWhile(Index(first), Index(last), [&](Index row, CellRef cell) {
        if (cell.isEmpty())
            return true;
        if (i < old.size() && old[i].row == row.value && sameCell(old[i].cell, cell)) {
            ++i;
            return true;
        }
        difference = i < old.size() ? std::min(old[i].row, row.value) : row.value;
        return false;
    });
    if (!difference && i < old.size())
        difference = old[i].row;
    return difference;
}

// The last row r of first ... last whose cell in `old` differs from the cell of row r + count
// in `longer`. Cells of `longer` above first + count would have come from rows above the
// compared ones and are not looked at.
std::optional<std::uint64_t> lastDifferenceMoved(const Cells& old, const ColumnData& longer, std::uint64_t first,
                                                 std::uint64_t last, std::uint64_t count)
{
    if (first > last)
        return std::nullopt;
    std::optional<std::uint64_t> difference;
    std::size_t i = old.size();
    longer.forEachInRangeBackwardWhile(Index(first + count), Index(last == noRow ? noRow : last + count), [&](Index row, CellRef cell) {
        if (cell.isEmpty())
            return true;
        const std::uint64_t moved = row.value - count;
        if (i > 0 && old[i - 1].row == moved && sameCell(old[i - 1].cell, cell)) {
            --i;
            return true;
        }
        difference = i > 0 ? std::max(old[i - 1].row, moved) : moved;
        return false;
    });
    if (!difference && i > 0)
        difference = old[i - 1].row;
    return difference;
}

// The positions p at which inserting `count` rows into `shorter` (rows p ... p + count - 1 of
// `longer` being the new ones) leaves every other cell of the column as `longer` has it.
struct Positions {
    std::uint64_t low = 1;
    std::uint64_t high = noRow;
};

Positions insertionPositions(const ColumnData* shorter, const ColumnData* longer, std::uint64_t count)
{
    if (sameStorage(shorter, longer)) {
        // Rows inserted after the last cell move nothing.
        std::optional<Index> last = shorter ? shorter->lastStoredRow() : std::nullopt;
        return {last ? last->value + 1 : 1, noRow};
    }
    const Spans a = spansOf(shorter), b = spansOf(longer);
    // Leading chunks held at the same base are unchanged; trailing chunks held at bases
    // `count` apart were moved down whole. Only the rows between are compared.
    std::size_t lead = 0;
    while (lead < a.size() && lead < b.size() && a[lead].identity == b[lead].identity && a[lead].base == b[lead].base)
        ++lead;
    std::size_t trail = 0;
    while (trail < a.size() - lead && trail < b.size() - lead) {
        const auto& x = a[a.size() - 1 - trail];
        const auto& y = b[b.size() - 1 - trail];
        if (x.identity != y.identity || y.base != x.base + count)
            break;
        ++trail;
    }
    const std::uint64_t regionStart = lead > 0 ? lastRow(a[lead - 1]) + 1 : 1;
    const std::uint64_t movedFrom = trail > 0 ? firstRow(a[a.size() - trail]) : noRow;
    const std::uint64_t regionEnd = movedFrom == noRow ? noRow : movedFrom - 1;
    const Cells& old = cellsIn(shorter, regionStart, regionEnd, buffers.before);
    static const ColumnData noCells;
    const ColumnData& walked = longer ? *longer : noCells;
    // Every row before p must be unchanged: p is at most the first row that differs in place.
    const std::uint64_t firstInPlace = firstDifferenceInPlace(old, walked, regionStart, regionEnd).value_or(movedFrom);
    // Every row from p on must reappear `count` rows further down: p is after the last row that
    // differs when moved.
    const std::uint64_t lastMoved = lastDifferenceMoved(old, walked, regionStart, regionEnd, count).value_or(0);
    return {std::max({std::uint64_t(1), regionStart, lastMoved + 1}), firstInPlace};
}

// The one position at which `count` rows inserted into `shorter` give `longer`, column by
// column; none when no single insertion does.
std::optional<Index> insertionPosition(const Table& shorter, const Table& longer, std::uint64_t count)
{
    Positions all;
    all.high = shorter.tableSize().rows.value + 1;
    for (Index column : longer.tableSize().columns) {
        const Positions positions = insertionPositions(shorter.columnData(column), longer.columnData(column), count);
        all.low = std::max(all.low, positions.low);
        all.high = std::min(all.high, positions.high);
        if (all.low > all.high)
            return std::nullopt;
    }
    return Index(all.low);
}

bool sameColumnInformation(const Table& a, Index ca, const Table& b, Index cb)
{
    if (ca == cb && a.columnInformation().sharesEntriesWith(b.columnInformation()))
        return true;
    return a.heading(ca) == b.heading(cb) && a.alignment(ca) == b.alignment(cb);
}

// Compares the column `ca` of `before` with the column `cb` of `after`, both of the same row
// count, into the difference.
void compareColumn(const Table& before, Index ca, const Table& after, Index cb, TableDifference& difference)
{
    if (!sameColumnInformation(before, ca, after, cb))
        difference.changedColumns.push_back(cb);
    const std::uint64_t rows = after.tableSize().rows.value;
    for (std::uint64_t row : differingRows(before.columnData(ca), after.columnData(cb)))
        if (row <= rows)
            difference.changedCells.push_back({cb, Index(row)});
}

// How many leading columns of the two tables are the same column: the same storage, heading
// and alignment.
std::uint64_t sameLeadingColumns(const Table& before, const Table& after)
{
    const std::uint64_t count = std::min(before.tableSize().columns.value, after.tableSize().columns.value);
    std::uint64_t same = 0;
    while (same < count) {
        const Index column(same + 1);
        if (!sameStorage(before.columnData(column), after.columnData(column))
            || !sameColumnInformation(before, column, after, column))
            break;
        ++same;
    }
    return same;
}

TableDifference differenceOf(const Table& before, const Table& after)
{
    TableDifference difference;
    const TableSize& a = before.tableSize();
    const TableSize& b = after.tableSize();
    const bool columnsDiffer = a.columns.value != b.columns.value, rowsDiffer = a.rows.value != b.rows.value;
    if (columnsDiffer && rowsDiffer) {
        difference.wholeTable = true;
        return difference;
    }

    if (rowsDiffer) {
        const bool inserted = b.rows.value > a.rows.value;
        const std::uint64_t count = inserted ? b.rows.value - a.rows.value : a.rows.value - b.rows.value;
        const std::optional<Index> at = inserted ? insertionPosition(before, after, count) : insertionPosition(after, before, count);
        if (!at) {
            difference.wholeTable = true;
            return difference;
        }
        (inserted ? difference.insertedRows : difference.removedRows) = IndexSpan{*at, count};
        for (Index column : b.columns)
            if (!sameColumnInformation(before, column, after, column))
                difference.changedColumns.push_back(column);
        return difference;
    }

    if (columnsDiffer) {
        // The columns that differ in number are taken to follow the last leading column the
        // tables share; those after them are compared with the columns they moved to.
        const std::uint64_t lead = sameLeadingColumns(before, after);
        const bool inserted = b.columns.value > a.columns.value;
        const std::uint64_t count = inserted ? b.columns.value - a.columns.value : a.columns.value - b.columns.value;
        (inserted ? difference.insertedColumns : difference.removedColumns) = IndexSpan{Index(lead + 1), count};
        for (Index column : b.columns) {
            if (column.value <= lead)
                continue;
            if (inserted && column.value <= lead + count)
                continue;
            const Index earlier(inserted ? column.value - count : column.value + count);
            compareColumn(before, earlier, after, column, difference);
        }
        return difference;
    }

    // A new selection, say: the same headings and the same storage for every column.
    if (before.columnInformation().sharesEntriesWith(after.columnInformation())
        && before.tableData().sharesColumnStoragesWith(after.tableData()))
        return difference;
    for (Index column : b.columns)
        compareColumn(before, column, after, column, difference);
    return difference;
}

} // namespace

TableDifference tableDifference(const Table& before, const Table& after)
{
    TableDifference difference = differenceOf(before, after);
    buffers.releaseIfLarge();
    return difference;
}
