#include "presenters/TableViewModel.h"

namespace {

bool sameStorage(const ColumnData* a, const ColumnData* b)
{
    if (!a || !b)
        return a == b;
    return a->sharesStorageWith(*b);
}

Column columnOf(const Table& table, Index index, const ColumnMetadata& metadata)
{
    const ColumnData* cells = table.columnData(index);
    return Column(cells ? *cells : ColumnData(), metadata.heading, metadata.alignment);
}

// The previous column view model of the column when nothing it depends on has changed.
const ColumnViewModel* unchangedColumn(const TableViewModel* previous, const Table& table, Index index,
                                       AlignmentViewModel defaultAlignment)
{
    if (!previous || previous->defaultAlignment() != defaultAlignment)
        return nullptr;
    const Table& before = previous->table();
    if (!before.tableSize().containsColumn(index) || index.value > previous->columnViewModels().size())
        return nullptr;
    if (!sameStorage(before.columnData(index), table.columnData(index)) || before.heading(index) != table.heading(index)
        || before.alignment(index) != table.alignment(index))
        return nullptr;
    return &previous->columnViewModels()[index.offset()];
}

std::vector<ColumnViewModel> makeColumnViewModels(std::uint64_t count, const Table& table,
                                                  AlignmentViewModel defaultAlignment, const TableViewModel* previous)
{
    std::vector<ColumnViewModel> columns;
    columns.reserve(count);
    // The columns' headings and alignments are walked in step with the columns: a look-up per
    // column would cost a million searches of the map on a million columns.
    const auto& metadata = table.columnInformation().columnMetadata();
    auto entry = metadata.begin();
    const ColumnMetadata none;
    for (Index index : Dimension(count)) {
        while (entry != metadata.end() && entry->first < index)
            ++entry;
        if (!table.tableSize().containsColumn(index))
            columns.push_back(ColumnViewModel::beyondTable(index, defaultAlignment));
        else if (const ColumnViewModel* unchanged = unchangedColumn(previous, table, index, defaultAlignment))
            columns.push_back(*unchanged);
        else
            columns.push_back(ColumnViewModel::of(
                index, columnOf(table, index, entry != metadata.end() && entry->first == index ? entry->second : none),
                defaultAlignment));
    }
    return columns;
}

CellData blankOfKind(const CellData& value)
{
    switch (value.kind()) {
    case CellData::Kind::boolean: return CellData::boolean(false);
    case CellData::Kind::integer: return CellData::integer(0);
    case CellData::Kind::real: return CellData::real(0.0);
    default: return CellData::text("");
    }
}

} // namespace

std::vector<ColumnViewModel> columnViewModels(std::uint64_t count, const Table& table, AlignmentViewModel defaultAlignment)
{
    return makeColumnViewModels(count, table, defaultAlignment, nullptr);
}

TableSize TableViewModel::visibleSizeOf(const Table& table)
{
    TableSize size = table.tableSize();
    if (const std::optional<Selection> selection = table.selection())
        size.formUnion(TableSize(selection->cellSelection.coordinates().column.value,
                                 selection->cellSelection.coordinates().row.value));
    return size;
}

TableViewModel TableViewModel::of(Table table, AlignmentViewModel defaultAlignment, const TableViewModel* previous)
{
    const TableSize visible = visibleSizeOf(table);
    auto columns = makeColumnViewModels(visible.columns.value, table, defaultAlignment, previous);
    return TableViewModel(std::move(table), visible, std::move(columns), defaultAlignment);
}

std::optional<CellViewModel> TableViewModel::cellViewModel(Coordinates coordinates) const
{
    if (visibleSize_.columns.isExceeded(coordinates.column) || visibleSize_.rows.isExceeded(coordinates.row))
        return std::nullopt;
    const TableSize& size = table_.tableSize();
    const bool temporary = !size.containsColumn(coordinates.column) || !size.containsRow(coordinates.row);
    const Cell cell = table_.cell(coordinates.column, coordinates.row);
    return CellViewModel{temporary ? CellData::empty() : cell.cellData, cell.selected, temporary,
                         columnViewModels_[coordinates.column.offset()].alignment};
}

std::optional<CellViewModel> TableViewModel::cellViewModelAt(std::int64_t column, std::int64_t row) const
{
    const std::optional<Coordinates> coordinates = Coordinates::fromZeroBased(column, row);
    return coordinates ? cellViewModel(*coordinates) : std::nullopt;
}

CellData TableViewModel::editingTemplate(Index column, Index row) const
{
    const CellData value = table_.cellData(column, row);
    if (value.hasContent())
        return blankOfKind(value);
    const ColumnData* cells = table_.columnData(column);
    if (!cells)
        return CellData::text("");
    const auto nearest = cells->nearestCell(row, [](Index, const CellData& candidate) { return candidate.hasContent(); });
    return nearest ? blankOfKind(nearest->second) : CellData::text("");
}
