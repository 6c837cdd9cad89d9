#include "formats/EscapedTableContents.h"

#include "model/TableLenses.h"

std::string EscapedTableContents::escapedHeading(Index column, const Escaping& escaping) const
{
    ColumnHeading heading = table_.heading(column);
    if (heading.isNone())
        return {};
    return escaping.escape(heading.string(), EscapingPart::heading);
}

std::string EscapedTableContents::escapedCellText(Coordinates at, const Escaping& escaping) const
{
    std::string text;
    if (auto cell = table_.storedCell(at.column, at.row))
        appendEscapedDisplayText(text, *cell, escaping);
    return text;
}

std::vector<Row> EscapedTableContents::escapedRows(const Escaping& escaping) const
{
    std::vector<Row> rows;
    rows.reserve(table_.tableSize().rows.value);
    for (Row row : table_.rows()) {
        for (const auto& [column, value] : row.columns())
            if (value.isText())
                row.set(column, CellData::text(escaping.escape(value.textValue(), EscapingPart::cell)));
        rows.push_back(std::move(row));
    }
    return rows;
}

void EscapedTableContents::appendEscapedDisplayText(std::string& out, const CellRef& cell, const Escaping& escaping)
{
    if (cell.kind() == CellData::Kind::text)
        escaping.appendEscaped(out, cell.text(), EscapingPart::cell);
    else
        cell.appendDisplayText(out);
}
