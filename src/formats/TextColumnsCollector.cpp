#include "formats/TextColumnsCollector.h"

void TextColumnsCollector::appendRow(std::span<const std::string_view> fields)
{
    ++rowCount_;
    if (fields.size() > columns_.size())
        columns_.resize(fields.size());
    const Index row(rowCount_);
    for (std::size_t i = 0; i < fields.size(); ++i) {
        if (!fields[i].empty())
            columns_[i].appendText(row, fields[i]);
    }
}

std::vector<ColumnData> TextColumnsCollector::build()
{
    std::vector<ColumnData> columns;
    columns.reserve(columns_.size());
    for (ColumnDataBuilder& column : columns_)
        columns.push_back(column.build());
    return columns;
}
