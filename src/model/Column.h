#pragma once

#include "model/ColumnData.h"
#include "model/ColumnMetadata.h"

// One column's heading, alignment and cells.
class Column {
public:
    Column() = default;
    Column(ColumnData columnData, ColumnHeading heading, Alignment alignment)
        : columnData_(std::move(columnData)), heading_(std::move(heading)), alignment_(alignment) {}

    const ColumnHeading& heading() const { return heading_; }
    Alignment alignment() const { return alignment_; }
    const ColumnData& columnData() const { return columnData_; }
    ColumnMetadata metadata() const { return {heading_, alignment_}; }

    CellData cellData(Index row) const { return columnData_.cellData(row); }
    std::optional<std::pair<Index, CellData>> cellEntry(Index row, const ColumnData::Predicate& test) const
    {
        return columnData_.nearestCell(row, test);
    }
    bool hasNoCells(Index after) const { return columnData_.hasNoCells(after); }
    // A column with a text heading is never empty.
    bool isEmpty() const { return heading_.isNone() && columnData_.isEmpty(); }

    friend bool operator==(const Column& a, const Column& b)
    {
        return a.heading_ == b.heading_ && a.columnData_ == b.columnData_ && a.alignment_ == b.alignment_;
    }

    // "'ColumnHeading(H)' (<--) := [#1: 'a', #2: 42i]"
    std::string debugText() const;

private:
    ColumnData columnData_;
    ColumnHeading heading_;
    Alignment alignment_ = Alignment::unspecified;
};

// A filled column, or no column contents at all (no cells, heading or alignment).
class ColumnContents {
public:
    ColumnContents() = default;
    static ColumnContents empty() { return {}; }
    static ColumnContents filled(Column column) { ColumnContents c; c.column_ = std::move(column); return c; }

    bool isFilled() const { return column_.has_value(); }
    const std::optional<Column>& column() const { return column_; }
    ColumnMetadata metadata() const { return column_ ? column_->metadata() : ColumnMetadata{}; }
    const ColumnData* columnData() const { return column_ ? &column_->columnData() : nullptr; }

    friend bool operator==(const ColumnContents&, const ColumnContents&) = default;

    std::string debugText() const { return column_ ? column_->debugText() : "(empty)"; }

private:
    std::optional<Column> column_;
};
