#include "formats/CellFactory.h"

#include <type_traits>

std::optional<CellData> CellFactory::makeCellData(const NewColumn::Cell& cell) const
{
    return std::visit(
        [](const auto& value) -> std::optional<CellData> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
                return CellData::text(value);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                return CellData::integer(value);
            else if constexpr (std::is_same_v<T, double>)
                return CellData::real(value);
            else if constexpr (std::is_same_v<T, bool>)
                return CellData::boolean(value);
            else if constexpr (std::is_same_v<T, NewColumn::Cell::Null>)
                return CellData::null();
            else
                return std::nullopt;
        },
        cell.value);
}

void CellFactory::appendCell(ColumnDataBuilder& builder, Index row, const NewColumn::Cell& cell) const
{
    std::visit(
        [&](const auto& value) {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::string>)
                builder.appendText(row, value);
            else if constexpr (std::is_same_v<T, std::int64_t>)
                builder.appendInteger(row, value);
            else if constexpr (std::is_same_v<T, double>)
                builder.appendReal(row, value);
            else if constexpr (std::is_same_v<T, bool>)
                builder.appendBoolean(row, value);
            else if constexpr (std::is_same_v<T, NewColumn::Cell::Null>)
                builder.appendNull(row);
        },
        cell.value);
}
