#pragma once

#include "TableBuilders.h"
#include "model/ColumnData.h"
#include "model/Table.h"
#include "model/TableLenses.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

// Small builders shared by the model tests.
namespace modeltest {

inline CellData text(std::string s) { return CellData::text(std::move(s)); }
inline CellData integer(std::int64_t i) { return CellData::integer(i); }

// What a column should hold: stored row -> value.
using ColumnModel = std::map<std::uint64_t, CellData>;

inline ColumnData columnOf(const ColumnModel& cells)
{
    ColumnData column;
    for (const auto& [row, value] : cells)
        column.store(Index(row), value);
    return column;
}

inline ColumnModel modelOf(const ColumnData& column)
{
    ColumnModel cells;
    column.forEach([&](Index row, CellRef cell) { cells.emplace(row.value, cell.toCellData()); });
    return cells;
}

inline std::vector<CellAt> storedCells(const TableData& data)
{
    std::vector<CellAt> cells;
    data.forEachColumn([&](Index column, const ColumnData& columnData) {
        columnData.forEach([&](Index row, CellRef cell) { cells.push_back({column.value, row.value, cell.toCellData()}); });
    });
    return cells;
}

inline std::map<std::uint64_t, ColumnMetadata> metadataOf(const ColumnInformation& info)
{
    std::map<std::uint64_t, ColumnMetadata> result;
    for (const auto& [column, metadata] : info.columnMetadata())
        result.emplace(column.value, metadata);
    return result;
}

inline ColumnHeading heading(std::string s) { return ColumnHeading::text(std::move(s)); }

inline std::shared_ptr<const TableMetadata> inferring(bool rows, bool headings)
{
    return std::make_shared<JSONTableMetadata>(rows, headings, JSONTraits{});
}

// Fluent set-up of a table for the mutation tests.
class TableBuilder {
public:
    TableBuilder(std::uint64_t columns, std::uint64_t rows, std::vector<CellAt> cells = {})
        : table_(tableOf(TableSize(columns, rows), cells)) {}
    explicit TableBuilder(Table table) : table_(std::move(table)) {}
    TableBuilder& heading(std::uint64_t column, std::string text, Alignment alignment = Alignment::unspecified)
    {
        table_.setColumnMetadata(Index(column), ColumnHeading::text(std::move(text)), alignment);
        return *this;
    }
    TableBuilder& align(std::uint64_t column, Alignment alignment)
    {
        table_.setColumnMetadata(Index(column), table_.heading(Index(column)), alignment);
        return *this;
    }
    TableBuilder& select(std::uint64_t column, std::uint64_t row)
    {
        table_.select(CellSelection(Index(column), Index(row)));
        return *this;
    }
    TableBuilder& selectHeading(std::uint64_t column)
    {
        table_.select(CellSelection(Index(column), RowSelection::heading()));
        return *this;
    }
    TableBuilder& inferring(bool rows, bool headings)
    {
        table_.setMetadata(modeltest::inferring(rows, headings));
        return *this;
    }
    operator Table() const { return table_; }

private:
    Table table_;
};

// Same size, stored cells, column information and selected cells. (Column storage without
// any cell is not compared: the storage may keep it or not.)
inline void expectSameTable(const Table& actual, const Table& expected)
{
    EXPECT_EQ(actual.tableSize(), expected.tableSize());
    EXPECT_EQ(storedCells(actual.tableData()), storedCells(expected.tableData()));
    EXPECT_TRUE(actual.columnInformation() == expected.columnInformation())
        << actual.columnInformation().debugDescription() << "\nexpected\n" << expected.columnInformation().debugDescription();
    EXPECT_EQ(actual.selectedCells(), expected.selectedCells())
        << actual.selectedCells().text() << " expected " << expected.selectedCells().text();
}

inline Area area(std::uint64_t c0, std::uint64_t r0, std::uint64_t c1, std::uint64_t r1)
{
    return Area{{Index(c0), Index(r0)}, {Index(c1), Index(r1)}};
}

// One table mutation: a table, what is done to it, and the table expected afterwards.
// The parameterised test is defined once (TableMutationTests.cpp) and instantiated per group.
struct MutationCase {
    std::string name;
    Table before;
    std::function<void(Table&)> mutate;
    Table after;
};

inline void PrintTo(const MutationCase& c, std::ostream* os) { *os << c.name; }

class TableMutation : public testing::TestWithParam<MutationCase> {};

inline std::string caseName(const testing::TestParamInfo<MutationCase>& info) { return info.param.name; }

} // namespace modeltest

// GoogleTest prints these values in failure messages.
inline void PrintTo(const CellAt& cell, std::ostream* os)
{
    *os << "(" << cell.column << ", " << cell.row << ") " << cell.value.debugText();
}
inline void PrintTo(const CellData& value, std::ostream* os) { *os << value.debugText(); }
inline void PrintTo(const Index& index, std::ostream* os) { *os << index.text(); }
inline void PrintTo(const Coordinates& coordinates, std::ostream* os) { *os << coordinates.text(); }
inline void PrintTo(const TableSize& size, std::ostream* os) { *os << size.text(); }
inline void PrintTo(const Padding& padding, std::ostream* os) { *os << padding.text(); }
inline void PrintTo(const Area& area, std::ostream* os) { *os << area.origin.text() << " to " << area.end.text(); }
inline void PrintTo(const CellSelection& cell, std::ostream* os) { *os << cell.text(); }
inline void PrintTo(const ColumnHeading& heading, std::ostream* os) { *os << heading.debugText(); }
inline void PrintTo(const Row& row, std::ostream* os) { *os << row.debugText(); }
inline void PrintTo(const ColumnData& column, std::ostream* os) { *os << "[" << column.debugDescription() << "]"; }
inline void PrintTo(const Table& table, std::ostream* os) { *os << table.debugText(); }
