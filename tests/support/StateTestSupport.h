#pragma once

#include "model/Table.h"
#include "state/DocumentState.h"

#include <initializer_list>
#include <string>
#include <vector>

namespace statetest {

// A table from rows of texts ("" leaves the cell empty), sized to the longest row, with
// optional headings (none where the heading text is "").
inline Table tableOf(std::initializer_list<std::initializer_list<std::string>> rows,
                     std::vector<std::string> headings = {})
{
    std::unordered_map<Coordinates, CellData> cells;
    std::uint64_t columns = headings.size(), rowCount = 0;
    for (const auto& row : rows) {
        ++rowCount;
        std::uint64_t column = 0;
        for (const std::string& text : row) {
            ++column;
            if (!text.empty())
                cells[{Index(column), Index(rowCount)}] = CellData::text(text);
        }
        columns = std::max(columns, column);
    }
    Table table(TableSize(columns, rowCount), cells);
    for (std::size_t i = 0; i < headings.size(); ++i)
        if (!headings[i].empty())
            table.setColumnMetadata(Index(i + 1), ColumnHeading::text(headings[i]), Alignment::unspecified);
    return table;
}

inline Table captioned(Table table, std::string caption)
{
    table.setCaption(std::move(caption));
    return table;
}

inline MarkdownTable markdownTable(Table table, MarkdownTableVariant variant = MarkdownTableVariant::defaultVariant())
{
    return MarkdownTable(variant, VersionableTable(std::move(table)));
}

// A Markdown document of the tables, with a line of text before each, the given one selected.
inline Document markdownDocument(std::vector<Table> tables, std::int64_t selected = 0)
{
    std::vector<MarkdownPart> parts;
    for (std::size_t i = 0; i < tables.size(); ++i) {
        parts.emplace_back(MarkdownPart::Lines{"Text " + std::to_string(i)});
        parts.emplace_back(markdownTable(std::move(tables[i])));
    }
    MarkdownContents contents(std::move(parts));
    contents.selectTable(selected);
    return Document::tableSequence(TableSequence(std::move(contents)));
}

inline Document singleTableDocument(Table table) { return Document::singleTable(EditableTable(std::move(table))); }

inline Document noTableDocument()
{
    return Document::noTable(TableSequence(MarkdownContents({MarkdownPart(MarkdownPart::Lines{"Just text"})})));
}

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
