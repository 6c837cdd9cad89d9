#include "presenters/TableViewModel.h"

#include <map>
#include <optional>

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

// The heading and alignment of each column in turn, walked in step with the columns: a look-up
// per column would cost a million searches of the map on a million columns.
class MetadataWalk {
public:
    explicit MetadataWalk(const Table& table) : metadata_(table.columnInformation().columnMetadata()), entry_(metadata_.begin()) {}
    const ColumnMetadata& at(Index index)
    {
        while (entry_ != metadata_.end() && entry_->first < index)
            ++entry_;
        return entry_ != metadata_.end() && entry_->first == index ? entry_->second : none_;
    }

private:
    const std::map<Index, ColumnMetadata>& metadata_;
    std::map<Index, ColumnMetadata>::const_iterator entry_;
    const ColumnMetadata none_;
};

// The previous column view model of the column when nothing it depends on has changed.
const ColumnViewModel* unchangedColumn(const TableViewModel* previous, const Table& table, Index index,
                                       const ColumnMetadata& metadata, MetadataWalk* previousMetadata,
                                       AlignmentViewModel defaultAlignment)
{
    if (!previous || !previousMetadata || previous->defaultAlignment() != defaultAlignment)
        return nullptr;
    const Table& before = previous->table();
    if (!before.tableSize().containsColumn(index) || index.value > previous->columnViewModels().size())
        return nullptr;
    const ColumnMetadata& metadataBefore = previousMetadata->at(index);
    if (!sameStorage(before.columnData(index), table.columnData(index)) || metadataBefore.heading != metadata.heading
        || metadataBefore.alignment != metadata.alignment)
        return nullptr;
    return &previous->columnViewModels()[index.offset()];
}

std::vector<ColumnViewModel> makeColumnViewModels(std::uint64_t count, const Table& table,
                                                  AlignmentViewModel defaultAlignment, const TableViewModel* previous)
{
    std::vector<ColumnViewModel> columns;
    columns.reserve(count);
    MetadataWalk metadata(table);
    std::optional<MetadataWalk> previousMetadata;
    if (previous)
        previousMetadata.emplace(previous->table());
    for (Index index : Dimension(count)) {
        if (!table.tableSize().containsColumn(index)) {
            columns.push_back(ColumnViewModel::beyondTable(index, defaultAlignment));
            continue;
        }
        const ColumnMetadata& columnMetadata = metadata.at(index);
        if (const ColumnViewModel* unchanged = unchangedColumn(previous, table, index, columnMetadata,
                                                               previousMetadata ? &*previousMetadata : nullptr, defaultAlignment))
            columns.push_back(*unchanged);
        else
            columns.push_back(ColumnViewModel::of(index, columnOf(table, index, columnMetadata), defaultAlignment));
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
