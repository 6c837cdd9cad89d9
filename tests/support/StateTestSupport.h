#pragma once

#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "state/DocumentState.h"

#include <cstdint>
#include <string>

namespace statetest {

// The cell's display text; "" for empty.
inline std::string cellText(const Table& table, std::uint64_t column, std::uint64_t row)
{
    return table.cellData(Index(column), Index(row)).displayText();
}

// Everything a written file shows of a table: size, caption, headings, alignments and the
// display text of every cell.
inline std::string contentsText(const Table& table)
{
    std::string text = table.tableSize().text() + " " + table.caption().value_or("(no caption)");
    for (Index column : table.tableSize().columns) {
        text += "\n" + table.heading(column).debugText() + " " + debugText(table.alignment(column)) + ":";
        for (Index row : table.tableSize().rows)
            text += " [" + cellText(table, column.value, row.value) + "]";
    }
    return text;
}

// The table at a position of a document (the single table whatever the position).
inline Table tableAt(const DocumentState& state, std::int64_t position)
{
    return state.document.targetTable(position).value().table();
}

} // namespace statetest
