#pragma once

#include "model/Table.h"
#include "settings/SettingsStore.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// Small tables for the delimited-text tests, and what a table looks like as texts.
namespace delimited {

using Headings = std::vector<std::optional<std::string>>;
using CellRows = std::vector<std::vector<CellData>>;
using TextRows = std::vector<std::vector<std::string>>;

// A table of the headings' count of columns (none: a column without heading) and the rows'
// count of rows; an empty cell stores nothing.
inline Table makeTable(const Headings& headings, const CellRows& rows)
{
    Table table(TableSize(headings.size(), rows.size()), std::unordered_map<Coordinates, CellData>{});
    for (std::size_t c = 0; c < headings.size(); ++c) {
        if (headings[c])
            table.setColumnMetadata(Index(c + 1), ColumnHeading::text(*headings[c]), Alignment::unspecified);
    }
    for (std::size_t r = 0; r < rows.size(); ++r) {
        for (std::size_t c = 0; c < rows[r].size(); ++c) {
            if (!rows[r][c].isEmpty())
                table.changeCell({{Index(c + 1), Index(r + 1)}, rows[r][c]});
        }
    }
    return table;
}

inline CellRows textCells(const TextRows& rows)
{
    CellRows cells;
    for (const auto& row : rows) {
        cells.emplace_back();
        for (const std::string& text : row)
            cells.back().push_back(text.empty() ? CellData::empty() : CellData::text(text));
    }
    return cells;
}

// Every heading's text (empty for none), then every row's display texts.
inline TextRows tableTexts(const Table& table)
{
    TextRows texts(1);
    const TableSize size = table.tableSize();
    for (std::uint64_t c = 1; c <= size.columns.value; ++c)
        texts[0].push_back(table.heading(Index(c)).string());
    for (std::uint64_t r = 1; r <= size.rows.value; ++r) {
        texts.emplace_back();
        for (std::uint64_t c = 1; c <= size.columns.value; ++c)
            texts.back().push_back(table.cellData(Index(c), Index(r)).displayText());
    }
    return texts;
}

// Installs settings of its own, with "AutoselectFirstCell" on, for the length of a test.
class ImportTest : public testing::Test {
protected:
    void SetUp() override
    {
        previous_ = standardSettingsStore();
        store_->setValue("AutoselectFirstCell", true);
        setStandardSettingsStore(store_);
    }
    void TearDown() override { setStandardSettingsStore(previous_); }

    std::shared_ptr<InMemorySettingsStore> store_ = std::make_shared<InMemorySettingsStore>();

private:
    std::shared_ptr<SettingsStore> previous_;
};

// How many cells the table stores, and how many of its columns have storage.
inline std::pair<std::size_t, std::size_t> storedCellsAndColumns(const Table& table)
{
    std::size_t cells = 0;
    std::size_t columns = 0;
    table.tableData().forEachColumn([&](Index, const ColumnData& data) {
        cells += data.storedCount();
        ++columns;
    });
    return {cells, columns};
}

} // namespace delimited
