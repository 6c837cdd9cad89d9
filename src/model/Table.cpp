#include "model/Table.h"

#include "model/TableLenses.h"

#include <algorithm>

Table::Table(TableSize size, const std::unordered_map<Coordinates, CellData>& cells, ColumnInformation columnInformation,
             std::optional<std::string> caption, TableSelections selectedCells, std::shared_ptr<const TableMetadata> metadata)
    : data_(cells), size_(size), info_(std::move(columnInformation)), selected_(std::move(selectedCells)),
      caption_(std::move(caption)), metadata_(std::move(metadata))
{
}

Table::Table(TableSize size, TableData data, ColumnInformation columnInformation)
    : data_(std::move(data)), size_(size), info_(std::move(columnInformation))
{
}

std::vector<Alignment> Table::alignments() const
{
    std::vector<Alignment> result;
    result.reserve(size_.columns.value);
    for (Index column : size_.columns)
        result.push_back(info_.alignment(column));
    return result;
}

ColumnLens Table::columns() const { return ColumnLens(*this); }
RowLens Table::rows() const { return RowLens(*this); }

Area Table::contentArea() const
{
    const std::uint64_t columnCount = size_.columns.value;
    const std::uint64_t rowCount = size_.rows.value;
    std::optional<std::uint64_t> firstColumn, lastColumn, firstRow, lastRow;
    auto note = [](std::optional<std::uint64_t>& low, std::optional<std::uint64_t>& high, std::uint64_t value) {
        low = low ? std::min(*low, value) : value;
        high = high ? std::max(*high, value) : value;
    };
    if (columnCount > 0) {
        for (const auto& [column, metadata] : info_.columnMetadata())
            if (column.value <= columnCount && metadata.hasHeading())
                note(firstColumn, lastColumn, column.value);
        if (rowCount > 0) {
            // Each column is read from both ends up to its first and last cell with content,
            // so a full column costs a few cells, not all of its rows.
            data_.forEachColumn([&](Index column, const ColumnData& data) {
                if (column.value > columnCount)
                    return;
                const auto noteContent = [&](Index row, CellRef cell) {
                    if (cell.isEmpty())
                        return true;
                    note(firstColumn, lastColumn, column.value);
                    note(firstRow, lastRow, row.value);
                    return false;
                };
                data.forEachInRangeWhile(Index(1), Index(rowCount), noteContent);
                data.forEachInRangeBackwardWhile(Index(1), Index(rowCount), noteContent);
            });
        }
    }
    auto ends = [](std::uint64_t count, std::optional<std::uint64_t> low, std::optional<std::uint64_t> high) {
        std::uint64_t last = count <= 1 ? 1 : high.value_or(1);
        std::uint64_t first = (last < 2 || count < 2) ? 1 : low.value_or(1);
        return std::pair(std::min(first, last), std::max(first, last));
    };
    auto [c0, c1] = ends(columnCount, firstColumn, lastColumn);
    auto [r0, r1] = ends(rowCount, firstRow, lastRow);
    return Area{{Index(c0), Index(r0)}, {Index(c1), Index(r1)}};
}

// ---- Inference ----

void Table::inferColumnHeading(Index column)
{
    const FormatMetadata* format = formatMetadata();
    if (!format || !format->infersNewColumnHeaders())
        return;
    std::string fallback = info_.defaultHeading();
    ColumnMetadata metadata = info_.metadata(column);
    if (!metadata.heading.isText())
        metadata.heading = ColumnHeading::text(std::move(fallback));
    info_.setMetadata(std::move(metadata), column);
}

void Table::inferRowValues(Index row)
{
    const FormatMetadata* format = formatMetadata();
    if (!format || !format->infersNewRowValues())
        return;
    data_.setRow(data_.inferredRow(row), row);
}

// ---- Mutations ----

void Table::changeCell(const NewCell& cell)
{
    const std::uint64_t oldColumns = size_.columns.value;
    if (oldColumns < cell.column().value || size_.rows.value < cell.row().value)
        size_ = TableSize(std::max(oldColumns, cell.column().value), std::max(size_.rows.value, cell.row().value));
    data_.setCell(cell);
    origins_.markEdited(cell.row());
    for (std::uint64_t column = oldColumns + 1; column <= size_.columns.value; ++column)
        inferColumnHeading(Index(column));
}

void Table::removeRow(Index row)
{
    if (row.value > size_.rows.value)
        return;
    size_.decrementRows();
    data_.removeRow(row);
    origins_.removeRow(row);
    selected_.adjustForRemovedRow(row);
}

void Table::insertRowBefore(Index row, const RowContents& contents)
{
    size_.incrementRows();
    data_.insertRow(contents.row(), row, 1);
    origins_.insertRows(row, 1);
    if (contents.origin() && contents.origin()->bytes == origins_.span().bytes)
        origins_.restore(row, contents.origin()->record);
    if (!contents.isFilled())
        inferRowValues(row);
    selected_.adjustForInsertedRow(row.next());
}

void Table::changeRow(Index row, const RowContents& contents)
{
    if (row.value > size_.rows.value)
        return;
    data_.setRow(contents.row(), row);
    origins_.markEdited(row);
}

void Table::appendColumn(const ColumnContents& contents)
{
    size_.incrementColumns();
    Index column(size_.columns.value);
    data_.setColumn(contents.column(), column);
    origins_.clear();
    info_.setColumn(contents.column(), column);
    inferColumnHeading(column);
}

void Table::removeColumn(Index column)
{
    if (column.value > size_.columns.value)
        return;
    size_.decrementColumns();
    data_.removeColumn(column);
    origins_.clear();
    info_.removeColumn(column);
    selected_.adjustForRemovedColumn(column);
}

void Table::insertColumnBefore(Index column, const ColumnContents& contents)
{
    size_.incrementColumns();
    data_.insertColumn(contents.column(), column, 1);
    origins_.clear();
    info_.shiftColumns(column, 1);
    info_.setColumn(contents.column(), column);
    inferColumnHeading(column);
    selected_.adjustForInsertedColumn(column);
}

void Table::changeColumn(Index column, const ColumnContents& contents)
{
    if (column.value > size_.columns.value)
        return;
    data_.setColumn(contents.column(), column);
    info_.setColumn(contents.column(), column);
    origins_.clear();
}

void Table::cutout(const Area& area)
{
    if (!area.fits(size_))
        return;
    if (area.origin.column.value == 1 && area.end.column.value == size_.columns.value)
        origins_.cutRows(area.origin.row, area.end.row);
    else
        origins_.clear();
    size_ = area.size();
    data_.cutout(area);
    info_.cutout(area);
    selected_.adjustForCutout(area);
}

void Table::pad(const Padding& padding)
{
    const std::uint64_t oldColumns = size_.columns.value;
    if (padding.horizontal() > 0) {
        origins_.clear();
    } else {
        origins_.insertRows(Index(size_.rows.value + 1), padding.bottom);
        origins_.insertRows(Index(1), padding.top);
    }
    size_.pad(padding);
    data_.pad(padding);
    info_.pad(padding);
    selected_.adjustForPadding(padding);
    for (std::uint64_t column = 1; column <= padding.leading; ++column)
        inferColumnHeading(Index(column));
    for (std::uint64_t column = oldColumns + padding.leading + 1; column <= oldColumns + padding.horizontal(); ++column)
        inferColumnHeading(Index(column));
}

void Table::resize(const TableSize& target)
{
    TableSize::Adjustments adjustments = size_.adjustments(target);
    if (!adjustments.cutout || !adjustments.pad) {
        resizeEmpty(target);
        return;
    }
    cutout(*adjustments.cutout);
    pad(*adjustments.pad);
}

// A table without rows or columns cannot be cut; it is brought to the target size directly,
// so that a table whose last row was removed can be given rows again.
void Table::resizeEmpty(const TableSize& target)
{
    if (target.columns.value == 0 || target.rows.value == 0)
        return;
    origins_.clear();
    const std::uint64_t oldColumns = size_.columns.value;
    if (target.columns.value < oldColumns) {
        Area kept{Coordinates::first(), {Index(target.columns.value), Index(1)}};
        info_.cutout(kept);
        for (std::uint64_t column = oldColumns; column > target.columns.value; --column)
            data_.setColumn(std::nullopt, Index(column));
    }
    size_ = target;
    TableSelections kept;
    for (const CellSelection& cell : selected_.selectedCells())
        if (size_.containsColumn(cell.columnSelection) && (cell.rowSelection.isHeading() || size_.containsRow(*cell.row())))
            kept.insert(cell);
    selected_ = std::move(kept);
    for (std::uint64_t column = oldColumns + 1; column <= target.columns.value; ++column)
        inferColumnHeading(Index(column));
}

namespace {

bool hasAnyContent(const Table& table)
{
    bool found = false;
    const TableSize& size = table.tableSize();
    if (size.columns.value == 0 || size.rows.value == 0)
        return false;
    table.tableData().forEachColumn([&](Index column, const ColumnData& data) {
        if (found || column.value > size.columns.value)
            return;
        data.forEachInRange(Index(1), Index(size.rows.value), [&](Index, CellRef cell) {
            found = found || !cell.isEmpty();
        });
    });
    return found;
}

ColumnHeading headingFromCell(const CellData& value)
{
    switch (value.kind()) {
    case CellData::Kind::empty: return ColumnHeading::none();
    case CellData::Kind::boolean: return ColumnHeading::text(value.boolValue() ? "true" : "false");
    default: return ColumnHeading::text(value.displayText());
    }
}

} // namespace

void Table::insertTableContents(const Table& source, Coordinates at, const std::optional<Row>& replacementHeadings)
{
    // A source without any cell content changes no cell here (its content area would
    // otherwise still name one cell, which would then be cleared).
    if (hasAnyContent(source)) {
        Table padded = source;
        padded.pad(Padding{at.row.value - 1, 0, at.column.value - 1, 0});
        Area area = padded.contentArea();
        for (std::uint64_t x = area.origin.column.value; x <= area.end.column.value; ++x) {
            for (std::uint64_t y = area.origin.row.value; y <= area.end.row.value; ++y) {
                Coordinates target{Index(x), Index(y)};
                CellData value = padded.cellData(target.column, target.row);
                if (value.isText()) {
                    changeCell(NewCell{target, std::move(value)});
                } else if (value.isEmpty()) {
                    auto existing = data_.storedCell(target.column, target.row);
                    if (existing && !existing->isEmpty())
                        changeCell(NewCell{target, CellData::empty()});
                }
            }
        }
    }
    if (replacementHeadings) {
        for (const auto& [column, value] : replacementHeadings->columns()) {
            Index target = column + (at.column.value - 1);
            size_.extendColumns(Dimension(target.value));
            info_.renameColumn(target, headingFromCell(value));
            origins_.noteHeadingsChanged();
        }
    }
}

void Table::renameColumn(Index column, ColumnHeading heading)
{
    size_.extendColumns(Dimension(column.value));
    info_.renameColumn(column, std::move(heading));
    origins_.noteHeadingsChanged();
}

void Table::alignColumn(Index column, Alignment alignment)
{
    size_.extendColumns(Dimension(column.value));
    info_.alignColumn(column, alignment);
}

// ---- Comparing and describing ----

bool tableContentsEqual(const Table& a, const Table& b)
{
    return a.size_ == b.size_ && a.data_ == b.data_ && a.info_ == b.info_;
}

bool operator==(const Table& a, const Table& b)
{
    return tableContentsEqual(a, b) && a.caption_ == b.caption_;
}

std::string Table::debugText() const
{
    std::string text = size_.text() + " table\n";
    bool firstLine = true;
    std::uint64_t index = 1;
    for (const Column& column : columns()) {
        if (!firstLine)
            text += "\n";
        firstLine = false;
        text += "Col " + Index(index++).text() + " is " + column.debugText();
    }
    return text;
}

std::string Table::description() const
{
    return "Table(tableData=" + data_.debugDescription() + ", tableSize=" + size_.text()
        + ", columnInformation=" + info_.debugDescription() + ", selectedCells=" + selected_.text()
        + ", caption=" + (caption_ ? *caption_ : std::string("nil")) + ", metadata=" + (metadata_ ? "FormatMetadata" : "nil") + ")";
}
