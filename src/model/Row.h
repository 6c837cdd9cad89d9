#pragma once

#include "model/CellData.h"
#include "model/Index.h"
#include "model/Padding.h"
#include "model/RowOrigins.h"

#include <map>
#include <optional>

// The cells of one row keyed by column; an absent column is an empty cell.
class Row {
public:
    Row() = default;
    explicit Row(std::map<Index, CellData> columns) : columns_(std::move(columns)) {}

    const std::map<Index, CellData>& columns() const { return columns_; }
    std::size_t cellCount() const { return columns_.size(); }
    CellData cellData(Index column) const;
    // The display text of the cell; an empty display text becomes a single space.
    std::string displayText(Index column) const;
    bool hasNoCells(Index after) const { return columns_.empty() || columns_.rbegin()->first <= after; }
    // True when no stored cell holds anything but empty (null is content).
    bool isEmpty() const;
    // Moves every stored cell `leading` columns to the right.
    void pad(const Padding& padding);
    void set(Index column, CellData value) { columns_[column] = std::move(value); }

    friend bool operator==(const Row&, const Row&) = default;

    // "(<No Cells>)" or "(#1 = 'a'), (#3 = 42i)"
    std::string debugText() const;

private:
    std::map<Index, CellData> columns_;
};

class Table;

// A filled row, or no row contents at all.
class RowContents {
public:
    RowContents() = default;
    static RowContents empty() { return {}; }
    static RowContents filled(Row row) { RowContents c; c.row_ = std::move(row); return c; }

    // Where a row taken out of a table was read from: the bytes and the record. A row put back
    // (an undone removal) takes it up again, in a table read from the same bytes, so that saving
    // still finds its line.
    struct Origin {
        std::shared_ptr<const SourceBytes> bytes;
        RowOrigins::Origin record;
        friend bool operator==(const Origin&, const Origin&) = default;
    };
    // The contents of the table's row, with where it was read from.
    static RowContents of(const Table& table, Index row);

    bool isFilled() const { return row_.has_value(); }
    const std::optional<Row>& row() const { return row_; }
    const std::optional<Origin>& origin() const { return origin_; }
    CellData cellData(Index column) const { return row_ ? row_->cellData(column) : CellData::empty(); }

    friend bool operator==(const RowContents&, const RowContents&) = default;

    std::string debugText() const { return row_ ? row_->debugText() : "(empty)"; }

private:
    std::optional<Row> row_;
    std::optional<Origin> origin_;
};
