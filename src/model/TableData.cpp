#include "model/TableData.h"

#include <algorithm>
#include <cassert>
#include <utility>

namespace {

bool isFilled(Index, const CellData& value) { return !value.isEmpty() && !value.isNull(); }

} // namespace

TableData::TableData(const std::unordered_map<Coordinates, CellData>& cells)
{
    for (const auto& [coordinates, value] : cells)
        setCell(NewCell{coordinates, value});
}

const std::vector<TableData::Slot>& TableData::noSlots()
{
    static const std::vector<Slot> none;
    return none;
}

std::vector<TableData::Slot>& TableData::slotsForWriting()
{
    if (!columns_ || columns_.use_count() > 1)
        columns_ = std::make_shared<std::vector<Slot>>(slots());
    return *columns_;
}

// Finding a column for writing makes the list of handles this value's own first.
std::vector<TableData::Slot>::iterator TableData::find(Index column)
{
    auto& columns = slotsForWriting();
    return std::lower_bound(columns.begin(), columns.end(), column, [](const Slot& s, Index c) { return s.first < c; });
}

std::vector<TableData::Slot>::const_iterator TableData::find(Index column) const
{
    return std::lower_bound(slots().begin(), slots().end(), column, [](const Slot& s, Index c) { return s.first < c; });
}

ColumnData& TableData::columnForWriting(Index column)
{
    auto it = find(column);
    if (it == columns_->end() || it->first != column)
        it = columns_->insert(it, Slot{column, ColumnData()});
    return it->second;
}

const ColumnData* TableData::column(Index column) const
{
    auto it = find(column);
    return it == slots().end() || it->first != column ? nullptr : &it->second;
}

CellData TableData::cellData(Index column, Index row) const
{
    const ColumnData* data = this->column(column);
    return data ? data->cellData(row) : CellData::empty();
}

std::optional<CellRef> TableData::storedCell(Index column, Index row) const
{
    const ColumnData* data = this->column(column);
    return data ? data->storedCell(row) : std::nullopt;
}

void TableData::setCell(const NewCell& cell)
{
    columnForWriting(cell.column()).store(cell.row(), cell.data);
}

void TableData::setColumn(const std::optional<Column>& column, Index at)
{
    if (column) {
        setColumnData(column->columnData(), at);
        return;
    }
    if (!this->column(at))
        return;
    auto it = find(at);
    columns_->erase(it);
}

void TableData::setColumnData(ColumnData data, Index at)
{
    columnForWriting(at) = std::move(data);
}

void TableData::insertColumn(const std::optional<Column>& column, Index at, std::uint64_t count)
{
    if (count == 0)
        return;
    for (auto it = find(at); it != columns_->end(); ++it)
        it->first = it->first + count;
    setColumn(column, at);
}

void TableData::removeColumn(Index at)
{
    auto it = find(at);
    if (it != columns_->end() && it->first == at)
        it = columns_->erase(it);
    for (; it != columns_->end(); ++it)
        it->first = Index(it->first.value - 1);
}

void TableData::insertRow(const std::optional<Row>& row, Index at, std::uint64_t count)
{
    if (count == 0)
        return;
    for (auto& [column, data] : slotsForWriting())
        data.shiftRows(at, count);
    if (row)
        for (const auto& [column, value] : row->columns())
            columnForWriting(column).store(at, value);
}

void TableData::removeRow(Index at)
{
    for (auto& [column, data] : slotsForWriting())
        data.removeRow(at);
}

void TableData::setRow(const std::optional<Row>& row, Index at)
{
    // Every column that has storage or that the row names.
    std::vector<Index> concerned;
    for (const auto& [column, data] : slots())
        concerned.push_back(column);
    if (row)
        for (const auto& [column, value] : row->columns())
            concerned.push_back(column);
    std::sort(concerned.begin(), concerned.end());
    concerned.erase(std::unique(concerned.begin(), concerned.end()), concerned.end());

    for (Index column : concerned) {
        CellData value = row ? row->cellData(column) : CellData::empty();
        if (value.isEmpty()) {
            if (!this->column(column))
                continue;
            auto it = find(column);
            it->second.erase(at);
            if (it->second.isEmpty())
                columns_->erase(it);
        } else {
            columnForWriting(column).store(at, value);
        }
    }
}

std::optional<Row> TableData::inferredRow(Index at) const
{
    Row row;
    for (const auto& [column, data] : slots()) {
        if (data.isEmpty())
            continue;
        auto nearest = data.nearestCell(at, isFilled);
        if (nearest)
            row.set(column, nearest->second.cleared());
    }
    if (row.cellCount() == 0)
        return std::nullopt;
    return row;
}

void TableData::cutout(const Area& area)
{
    assert(area.end.column >= area.origin.column);
    std::vector<Slot> kept;
    std::uint64_t shift = area.origin.column.value - 1;
    const auto& columns = slots();
    for (auto it = std::as_const(*this).find(area.origin.column); it != columns.end() && it->first <= area.end.column; ++it) {
        assert(area.end.row >= area.origin.row);
        ColumnData data = it->second;
        data.cutout(area.origin.row, area.end.row);
        if (!data.isEmpty())
            kept.emplace_back(Index(it->first.value - shift), std::move(data));
    }
    columns_ = std::make_shared<std::vector<Slot>>(std::move(kept));
}

void TableData::pad(const Padding& padding)
{
    insertColumn(std::nullopt, Index::first(), padding.leading);
    insertRow(std::nullopt, Index::first(), padding.top);
}

void TableData::reserveRowCapacity(std::size_t count, Index column)
{
    columnForWriting(column).reserveCapacity(count);
}

std::map<Index, CellData> TableData::cells(Index row) const
{
    std::map<Index, CellData> result;
    for (const auto& [column, data] : slots())
        if (auto cell = data.storedCell(row))
            result.emplace_hint(result.end(), column, cell->toCellData());
    return result;
}

std::string TableData::debugDescription() const
{
    std::string text;
    for (const auto& [column, data] : slots()) {
        if (!text.empty())
            text += "\n";
        text += "Col[" + column.text() + "](" + (data.isEmpty() ? std::string("(empty)") : data.debugDescription()) + ")";
    }
    return text;
}

bool TableData::sharesColumnStoragesWith(const TableData& other) const
{
    if (columns_ == other.columns_)
        return true;
    return std::equal(slots().begin(), slots().end(), other.slots().begin(), other.slots().end(),
                      [](const Slot& a, const Slot& b) { return a.first == b.first && a.second.sharesStorageWith(b.second); });
}
