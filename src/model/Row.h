#pragma once

#include "model/CellData.h"
#include "model/Index.h"
#include "model/Padding.h"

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

// A filled row, or no row contents at all.
class RowContents {
public:
    RowContents() = default;
    static RowContents empty() { return {}; }
    static RowContents filled(Row row) { RowContents c; c.row_ = std::move(row); return c; }

    bool isFilled() const { return row_.has_value(); }
    const std::optional<Row>& row() const { return row_; }
    CellData cellData(Index column) const { return row_ ? row_->cellData(column) : CellData::empty(); }

    friend bool operator==(const RowContents&, const RowContents&) = default;

    std::string debugText() const { return row_ ? row_->debugText() : "(empty)"; }

private:
    std::optional<Row> row_;
};
