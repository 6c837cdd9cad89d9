#pragma once

#include "TableBuilders.h"
#include "formats/ImportOptions.h"
#include "model/Table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

// What a table looks like as texts, for the delimited-text tests.
namespace delimited {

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

// Reads with "AutoselectFirstCell" on, as the settings have it by default.
class ImportTest : public testing::Test {
protected:
    ImportOptions options_{.autoselectFirstCell = true, .control = {}};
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
