#include "formats/TableFactory.h"

#include <algorithm>
#include <optional>

namespace {

Table emptyTable(TableSize size, const ImportOptions& options, std::shared_ptr<const TableMetadata> metadata)
{
    const bool isZeroByZero = size.columns.value == 0 && size.rows.value == 0;
    TableSelections selection;
    if (!isZeroByZero && options.autoselectFirstCell)
        selection = TableSelections::firstCell();
    return Table(size, {}, {}, std::nullopt, std::move(selection), std::move(metadata));
}

} // namespace

ColumnData TableFactory::columnData(const NewColumn& column) const
{
    ColumnDataBuilder builder;
    std::uint64_t row = 0;
    for (const NewColumn::Cell& cell : column.rows) {
        ++row;
        cellFactory_.appendCell(builder, Index(row), cell);
    }
    return builder.build();
}

Table TableFactory::makeTable(const std::vector<NewColumn>& columns, const ImportOptions& options,
                              std::shared_ptr<const TableMetadata> metadata) const
{
    std::vector<BuiltColumn> built;
    built.reserve(columns.size());
    for (const NewColumn& column : columns)
        built.push_back({column.heading, column.alignment, columnData(column), column.rows.size()});
    return makeTable(std::move(built), options, std::move(metadata));
}

Table TableFactory::makeTable(std::vector<BuiltColumn> columns, const ImportOptions& options,
                              std::shared_ptr<const TableMetadata> metadata) const
{
    std::uint64_t rows = 0;
    for (const BuiltColumn& column : columns)
        rows = std::max(rows, column.rowCount);
    Table table = emptyTable(TableSize(columns.size(), rows), options, std::move(metadata));
    std::uint64_t index = 0;
    for (BuiltColumn& column : columns) {
        const Index at(++index);
        table.setColumnMetadata(at, std::move(column.heading), column.alignment);
        // A column of empty cells only has no storage of its own.
        if (column.data.storedCount() > 0)
            table.setColumnStorage(at, std::move(column.data));
    }
    return table;
}
