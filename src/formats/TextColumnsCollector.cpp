#include "formats/TextColumnsCollector.h"

void TextColumnsCollector::appendRow(std::span<const std::string_view> fields)
{
    for (const std::string_view field : fields)
        appendField(field);
    endRow();
}

std::vector<ColumnData> TextColumnsCollector::build()
{
    std::vector<ColumnData> columns;
    columns.reserve(columns_.size());
    for (ColumnDataBuilder& column : columns_)
        columns.push_back(column.build());
    return columns;
}
