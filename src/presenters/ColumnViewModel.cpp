#include "presenters/ColumnViewModel.h"

namespace {

// The first value of the column that is neither empty nor null. The search widens its window
// of rows step by step, so a column whose first row holds a value costs one look-up.
std::optional<CellData> firstContent(const ColumnData& cells)
{
    const std::optional<Index> last = cells.lastStoredRow();
    std::optional<CellData> found;
    std::uint64_t first = 1;
    std::uint64_t window = 16;
    while (!found && last && first <= last->value) {
        const std::uint64_t end = std::min(last->value, first + window - 1);
        cells.forEachInRange(Index(first), Index(end), [&](Index, CellRef cell) {
            if (!found && cell.kind() != CellData::Kind::empty && cell.kind() != CellData::Kind::null)
                found = cell.toCellData();
        });
        first = end + 1;
        window *= 4;
    }
    return found;
}

AlignmentViewModel alignmentOf(const Column& column, AlignmentViewModel defaultAlignment)
{
    const std::optional<CellData> value = firstContent(column.columnData());
    if (!value)
        return AlignmentViewModel::left;
    switch (value->kind()) {
    case CellData::Kind::integer:
    case CellData::Kind::real:
        return AlignmentViewModel::right;
    case CellData::Kind::boolean:
        return AlignmentViewModel::left;
    default:
        return alignmentViewModel(column.alignment(), defaultAlignment);
    }
}

} // namespace

ColumnViewModel ColumnViewModel::of(Index index, const Column& column, AlignmentViewModel defaultAlignment)
{
    return {column.heading().string(), alignmentOf(column, defaultAlignment), index};
}

ColumnViewModel ColumnViewModel::beyondTable(Index index, AlignmentViewModel defaultAlignment)
{
    return {std::string(), defaultAlignment, index};
}
