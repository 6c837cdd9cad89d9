#pragma once

#include "model/ColumnData.h"

#include <span>
#include <string_view>
#include <vector>

// Gathers records of delimited or pasted text into column storage, row by row: the field at
// position i goes to column i, a non-empty field as a text cell and an empty one as no cell at
// all. A record with more fields than there are columns so far adds columns, which have no cells
// in the rows before it. Field texts are copied at once, so they need not outlive the call.
class TextColumnsCollector {
public:
    explicit TextColumnsCollector(std::size_t columnCount = 0) : columns_(columnCount) {}

    // The next field of the current row; the first field after endRow() begins a new row.
    void appendField(std::string_view field)
    {
        if (fieldIndex_ == 0)
            ++rowCount_;
        if (fieldIndex_ == columns_.size())
            columns_.emplace_back();
        if (!field.empty())
            columns_[fieldIndex_].appendText(Index(rowCount_), field);
        ++fieldIndex_;
    }
    void endRow() { fieldIndex_ = 0; }
    void appendRow(std::span<const std::string_view> fields);

    std::size_t columnCount() const { return columns_.size(); }
    std::size_t rowCount() const { return rowCount_; }
    // The storage of every column, in order; a column without cells has empty storage.
    std::vector<ColumnData> build();

private:
    std::vector<ColumnDataBuilder> columns_;
    std::size_t rowCount_ = 0;
    std::size_t fieldIndex_ = 0;
};
