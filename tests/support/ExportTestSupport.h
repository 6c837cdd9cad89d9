#pragma once

#include "model/Table.h"
#include "settings/SettingsStore.h"
#include "model/Document.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

// A table from its headings (none for a column without heading), alignments and rows; the
// column count is the longest of the three. Empty cells are not stored.
inline Table makeTable(const std::vector<std::optional<std::string>>& headings, const std::vector<Alignment>& alignments,
                       const std::vector<std::vector<CellData>>& rows, std::optional<std::string> caption = std::nullopt)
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

// Rows of text cells; "" stays an empty cell.
inline std::vector<std::vector<CellData>> textRows(const std::vector<std::vector<std::string>>& rows)
{
    std::vector<std::vector<CellData>> result;
    for (const auto& row : rows) {
        result.emplace_back();
        for (const auto& text : row)
            result.back().push_back(text.empty() ? CellData::empty() : CellData::text(text));
    }
    return result;
}

// Gives every test a fresh, empty settings store as the standard store.
class FreshSettings : public ::testing::Test {
protected:
    void SetUp() override { setStandardSettingsStore(store); }
    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
};

// A Markdown document of the tables, with text between them and the table at `selected`
// (0-based) selected.
inline Document markdownDocument(const std::vector<Table>& tables, std::int64_t selected)
{
    std::vector<MarkdownPart> parts;
    for (const Table& table : tables) {
        parts.emplace_back(MarkdownPart::Lines{"text"});
        parts.emplace_back(MarkdownTable(MarkdownTableVariant::bothPipes(), VersionableTable(table)));
    }
    MarkdownContents contents(std::move(parts));
    contents.selectTable(selected);
    return Document::tableSequence(TableSequence(std::move(contents)));
}

inline Document singleTableDocument(const Table& table)
{
    return Document::singleTable(EditableTable(table));
}

inline Document documentWithoutTables()
{
    return Document::noTable(TableSequence());
}
