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

// The cell storage of each column in turn, walked in step with the columns like the headings.
class StorageWalk {
public:
    explicit StorageWalk(const Table& table, std::uint64_t count) : storage_(count, nullptr)
    {
        table.tableData().forEachColumn([&](Index column, const ColumnData& data) {
            if (column.value <= count)
                storage_[column.offset()] = &data;
        });
    }
    const ColumnData* at(Index index) const { return storage_[index.offset()]; }

private:
    std::vector<const ColumnData*> storage_;
};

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

// The headings and storage of the previous view model's columns, walked in step.
struct PreviousColumns {
    PreviousColumns(const TableViewModel& viewModel)
        : viewModel(viewModel), metadata(viewModel.table()),
          storage(viewModel.table(), std::min<std::uint64_t>(viewModel.columnViewModels().size(),
                                                             viewModel.table().tableSize().columns.value)) {}
    const TableViewModel& viewModel;
    MetadataWalk metadata;
    const StorageWalk storage;
};

// The previous column view model of the column when nothing it depends on has changed.
const ColumnViewModel* unchangedColumn(PreviousColumns* previous, const ColumnData* cells, Index index,
                                       const ColumnMetadata& metadata, AlignmentViewModel defaultAlignment)
{
    if (!previous || previous->viewModel.defaultAlignment() != defaultAlignment)
        return nullptr;
    const Table& before = previous->viewModel.table();
    if (!before.tableSize().containsColumn(index) || index.value > previous->viewModel.columnViewModels().size())
        return nullptr;
    const ColumnMetadata& metadataBefore = previous->metadata.at(index);
    // Metadata the two tables share is the same entry: a long heading is then not compared.
    const bool sameHeading = &metadataBefore == &metadata || metadataBefore.heading == metadata.heading;
    if (!sameStorage(previous->storage.at(index), cells) || !sameHeading || metadataBefore.alignment != metadata.alignment)
        return nullptr;
    return &previous->viewModel.columnViewModels()[index.offset()];
}

std::vector<ColumnViewModel> makeColumnViewModels(std::uint64_t count, const Table& table,
                                                  AlignmentViewModel defaultAlignment, const TableViewModel* previous)
{
    std::vector<ColumnViewModel> columns;
    columns.reserve(count);
    MetadataWalk metadata(table);
    const StorageWalk storage(table, std::min<std::uint64_t>(count, table.tableSize().columns.value));
    std::optional<PreviousColumns> before;
    if (previous)
        before.emplace(*previous);
    for (Index index : Dimension(count)) {
        if (!table.tableSize().containsColumn(index)) {
            columns.push_back(ColumnViewModel::beyondTable(index, defaultAlignment));
            continue;
        }
        const ColumnMetadata& columnMetadata = metadata.at(index);
        const ColumnData* cells = storage.at(index);
        if (const ColumnViewModel* unchanged = unchangedColumn(before ? &*before : nullptr, cells, index, columnMetadata, defaultAlignment))
            columns.push_back(*unchanged);
        else
            columns.push_back(ColumnViewModel::of(index, cells ? *cells : ColumnData(), columnMetadata, defaultAlignment));
    }
    return columns;
}

// True when every column view model of `previous` holds for the table as it is: the same
// visible columns, the same column count, headings and alignments (shared, not compared) and
// every column's cells in shared storage. Checking costs a pointer per column, not a view model.
bool showsSameColumns(const TableViewModel& previous, const Table& table, const TableSize& visible,
                      AlignmentViewModel defaultAlignment)
{
    const Table& before = previous.table();
    return previous.defaultAlignment() == defaultAlignment && previous.visibleSize().columns == visible.columns
        && before.tableSize().columns == table.tableSize().columns
        && before.columnInformation().sharesEntriesWith(table.columnInformation())
        && before.tableData().sharesColumnStoragesWith(table.tableData());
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
    if (previous && showsSameColumns(*previous, table, visible, defaultAlignment))
        return TableViewModel(std::move(table), visible, previous->columnViewModels_, defaultAlignment);
    auto columns = std::make_shared<const std::vector<ColumnViewModel>>(
        makeColumnViewModels(visible.columns.value, table, defaultAlignment, previous));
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
                         columnViewModels()[coordinates.column.offset()].alignment};
}

std::optional<CellViewModel> TableViewModel::cellViewModelAt(std::int64_t column, std::int64_t row) const
{
    const std::optional<Coordinates> coordinates = Coordinates::fromZeroBased(column, row);
    return coordinates ? cellViewModel(*coordinates) : std::nullopt;
}

std::optional<ShownCellViewModel> TableViewModel::shownCellAt(std::int64_t column, std::int64_t row) const
{
    const std::optional<Coordinates> at = Coordinates::fromZeroBased(column, row);
    if (!at || visibleSize_.columns.isExceeded(at->column) || visibleSize_.rows.isExceeded(at->row))
        return std::nullopt;
    const TableSize& size = table_.tableSize();
    const bool temporary = !size.containsColumn(at->column) || !size.containsRow(at->row);
    const std::optional<CellRef> stored = temporary ? std::nullopt : table_.storedCell(at->column, at->row);
    return ShownCellViewModel{stored.value_or(CellRef()), temporary, columnViewModels()[at->column.offset()].alignment};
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
