#include "TableBuilders.h"

#include <algorithm>
#include <unordered_map>

CellRows textRows(const TextRows& rows)
{
    CellRows cells;
    cells.reserve(rows.size());
    for (const auto& row : rows) {
        cells.emplace_back();
        for (const std::string& text : row)
            cells.back().push_back(text.empty() ? CellData::empty() : CellData::text(text));
    }
    return cells;
}

Table makeTable(const Headings& headings, const CellRows& rows, const std::vector<Alignment>& alignments,
                std::optional<std::string> caption)
{
    std::size_t columns = std::max(headings.size(), alignments.size());
    std::unordered_map<Coordinates, CellData> cells;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        columns = std::max(columns, rows[r].size());
        for (std::size_t c = 0; c < rows[r].size(); ++c)
            if (!rows[r][c].isEmpty())
                cells[Coordinates{Index(c + 1), Index(r + 1)}] = rows[r][c];
    }
    ColumnInformation information;
    for (std::size_t c = 0; c < columns; ++c) {
        ColumnMetadata metadata;
        if (c < headings.size() && headings[c])
            metadata.heading = ColumnHeading::text(*headings[c]);
        if (c < alignments.size())
            metadata.alignment = alignments[c];
        information.setMetadata(metadata, Index(c + 1));
    }
    return Table(TableSize(columns, rows.size()), cells, information, std::move(caption));
}

Table tableOf(const TextRows& rows, const Headings& headings, const std::vector<Alignment>& alignments)
{
    return makeTable(headings, textRows(rows), alignments);
}

Table tableOf(TableSize size, const std::vector<CellAt>& cells, ColumnInformation information)
{
    std::unordered_map<Coordinates, CellData> map;
    for (const CellAt& cell : cells)
        map[Coordinates{Index(cell.column), Index(cell.row)}] = cell.value;
    return Table(size, map, std::move(information));
}

Table captioned(Table table, std::string caption)
{
    table.setCaption(std::move(caption));
    return table;
}
