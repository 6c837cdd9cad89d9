#pragma once

#include "model/Area.h"
#include "model/Column.h"
#include "model/Coordinates.h"
#include "model/Row.h"

#include <memory>
#include <unordered_map>
#include <vector>

// One cell to change: where it goes and its value.
struct NewCell {
    Coordinates coordinates;
    CellData data;

    Index column() const { return coordinates.column; }
    Index row() const { return coordinates.row; }
    friend bool operator==(const NewCell&, const NewCell&) = default;
};

// The cells of a table: a ColumnData per column index, sparse. The storage knows nothing of
// the table size. Copying is cheap: copies share the list of column handles, and the first
// write to a shared list copies the handles (never the cells, which the handles share).
class TableData {
public:
    TableData() = default;
    // Stores every entry unchanged (empty values too).
    explicit TableData(const std::unordered_map<Coordinates, CellData>& cells);

    CellData cellData(Index column, Index row) const;
    std::optional<CellRef> storedCell(Index column, Index row) const;
    // The column's storage, or null when it has none.
    const ColumnData* column(Index column) const;
    std::size_t columnCount() const { return slots().size(); }
    // Calls f(Index column, const ColumnData&) for every column storage in ascending order.
    template <class F> void forEachColumn(F&& f) const { for (const auto& [c, data] : slots()) f(c, data); }

    void setCell(const NewCell& cell);
    // The given column's cells replace the column's storage; no column deletes it.
    void setColumn(const std::optional<Column>& column, Index at);
    void setColumnData(ColumnData data, Index at);
    void insertColumn(const std::optional<Column>& column, Index at, std::uint64_t count);
    void removeColumn(Index at);
    void insertRow(const std::optional<Row>& row, Index at, std::uint64_t count);
    void removeRow(Index at);
    void setRow(const std::optional<Row>& row, Index at);
    // The zero values proposed for a new, empty row, from the nearest filled cell of each column.
    std::optional<Row> inferredRow(Index at) const;
    void cutout(const Area& area);
    void pad(const Padding& padding);
    void reserveRowCapacity(std::size_t count, Index column);
    // Every stored cell of the row, whatever its kind.
    std::map<Index, CellData> cells(Index row) const;

    // True when both hold storage for the same columns and each column's storage is shared, so
    // their cells are equal without reading them.
    bool sharesColumnStoragesWith(const TableData& other) const;

    friend bool operator==(const TableData& a, const TableData& b) { return a.columns_ == b.columns_ || a.slots() == b.slots(); }

    std::string debugDescription() const;

private:
    using Slot = std::pair<Index, ColumnData>;
    const std::vector<Slot>& slots() const { return columns_ ? *columns_ : noSlots(); }
    static const std::vector<Slot>& noSlots();
    // The list of handles, copied first when another TableData shares it.
    std::vector<Slot>& slotsForWriting();
    std::vector<Slot>::iterator find(Index column);
    std::vector<Slot>::const_iterator find(Index column) const;
    ColumnData& columnForWriting(Index column);

    std::shared_ptr<std::vector<Slot>> columns_; // ascending column index
};
