#include "model/Row.h"

#include "model/Table.h"

CellData Row::cellData(Index column) const
{
    auto it = columns_.find(column);
    return it == columns_.end() ? CellData::empty() : it->second;
}

std::string Row::displayText(Index column) const
{
    std::string text = cellData(column).displayText();
    return text.empty() ? " " : text;
}

bool Row::isEmpty() const
{
    for (const auto& [column, value] : columns_)
        if (!value.isEmpty())
            return false;
    return true;
}

void Row::pad(const Padding& padding)
{
    if (padding.leading == 0)
        return;
    std::map<Index, CellData> moved;
    for (auto& [column, value] : columns_)
        moved.emplace(column + padding.leading, std::move(value));
    columns_ = std::move(moved);
}

std::string Row::debugText() const
{
    if (columns_.empty())
        return "(<No Cells>)";
    std::string text;
    for (const auto& [column, value] : columns_) {
        if (!text.empty())
            text += ", ";
        text += "(#" + std::to_string(column.value) + " = " + value.debugText() + ")";
    }
    return text;
}

RowContents RowContents::of(const Table& table, Index row)
{
    RowContents contents = filled(table.row(row));
    const RowOrigins& origins = table.rowOrigins();
    if (const std::optional<RowOrigins::Origin> origin = origins.origin(row))
        contents.origin_ = Origin{origins.span().bytes, *origin};
    return contents;
}
