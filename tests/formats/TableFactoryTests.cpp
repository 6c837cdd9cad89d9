#include "formats/TableFactory.h"

#include "settings/AppSettings.h"

#include <gtest/gtest.h>

namespace {

using Cell = NewColumn::Cell;

class TableFactoryTest : public testing::Test {
protected:
    TableFactoryTest() { store->setValue(settingkeys::autoselectFirstCell, true); }

    // Builds the table through both entries and checks that they agree.
    Table make(const std::vector<NewColumn>& columns, std::shared_ptr<const TableMetadata> metadata = nullptr)
    {
        // The options as an import takes them from the settings before it starts.
        const ImportOptions options = ImportOptions::fromSettings(settings);
        TableFactory factory;
        Table table = factory.makeTable(columns, options, metadata);
        std::vector<BuiltColumn> built;
        for (const NewColumn& column : columns)
            built.push_back({column.heading, column.alignment, factory.columnData(column), column.rows.size()});
        Table fromBuilt = factory.makeTable(std::move(built), options, metadata);
        EXPECT_TRUE(tableContentsEqual(table, fromBuilt));
        EXPECT_EQ(table.tableData(), fromBuilt.tableData());
        EXPECT_EQ(table.selectedCells(), fromBuilt.selectedCells());
        EXPECT_EQ(table.metadata(), fromBuilt.metadata());
        return table;
    }

    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
    AppSettings settings{store};
};

TEST_F(TableFactoryTest, noColumnsGiveAnEmptyTableWithoutSelection)
{
    Table table = make({});
    EXPECT_EQ(table.tableSize(), TableSize(0, 0));
    EXPECT_TRUE(table.columnInformation().columnMetadata().empty());
    EXPECT_TRUE(table.selectedCells().isEmpty());
    EXPECT_EQ(table.caption(), std::nullopt);
}

TEST_F(TableFactoryTest, sizesByTheLongestColumnAndStoresEveryNonEmptyCell)
{
    Table table = make({
        {ColumnHeading::text("A"), Alignment::left, {Cell::text("a"), Cell::integer(2), Cell::real(2.5)}},
        {ColumnHeading::none(), Alignment::unspecified, {Cell::boolean(true)}},
        {ColumnHeading::text(""), Alignment::center, {Cell::empty(), Cell::null(), Cell::empty(), Cell::empty()}},
    });
    EXPECT_EQ(table.tableSize(), TableSize(3, 4));

    // The same table cell by cell, as a sparse table is expected to hold it.
    Table expected(TableSize(3, 4),
                   {{{Index(1), Index(1)}, CellData::text("a")},
                    {{Index(1), Index(2)}, CellData::integer(2)},
                    {{Index(1), Index(3)}, CellData::real(2.5)},
                    {{Index(2), Index(1)}, CellData::boolean(true)},
                    {{Index(3), Index(2)}, CellData::null()}});
    expected.setColumnMetadata(Index(1), ColumnHeading::text("A"), Alignment::left);
    expected.setColumnMetadata(Index(2), ColumnHeading::none(), Alignment::unspecified);
    expected.setColumnMetadata(Index(3), ColumnHeading::text(""), Alignment::center);
    EXPECT_TRUE(tableContentsEqual(table, expected)) << table.debugText();
    EXPECT_EQ(table.cellData(Index(3), Index(1)), CellData::empty());
    EXPECT_EQ(table.storedCell(Index(3), Index(1)), std::nullopt);
}

TEST_F(TableFactoryTest, aColumnOfEmptyCellsHasMetadataButNoStorage)
{
    Table table = make({
        {ColumnHeading::text("x"), Alignment::right, {Cell::empty(), Cell::empty()}},
        {ColumnHeading::none(), Alignment::unspecified, {Cell::text("y")}},
    });
    EXPECT_EQ(table.tableSize(), TableSize(2, 2));
    EXPECT_EQ(table.columnData(Index(1)), nullptr);
    ASSERT_NE(table.columnData(Index(2)), nullptr);
    EXPECT_EQ(table.heading(Index(1)), ColumnHeading::text("x"));
    EXPECT_EQ(table.alignment(Index(1)), Alignment::right);
    EXPECT_EQ(table.columnInformation().columnMetadata().size(), 2u);
}

struct SelectionCase {
    const char* name;
    std::optional<bool> autoselect;
    std::size_t columns;
    std::size_t rows;
    bool selectsFirstCell;
};

const SelectionCase selectionCases[] = {
    {"on_3x2", true, 3, 2, true},
    {"on_3x0", true, 3, 0, true},
    {"on_0x0", true, 0, 0, false},
    {"off_3x2", false, 3, 2, false},
    {"missing_3x2", std::nullopt, 3, 2, false},
};

class TableFactorySelection : public TableFactoryTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(TableFactorySelection, selectsTheFirstCellWhenTheSettingAsks)
{
    const SelectionCase& c = GetParam();
    if (c.autoselect)
        store->setValue(settingkeys::autoselectFirstCell, *c.autoselect);
    else
        store->removeValue(settingkeys::autoselectFirstCell);
    std::vector<NewColumn> columns(c.columns, NewColumn{ColumnHeading::none(), Alignment::unspecified,
                                                        std::vector<Cell>(c.rows, Cell::text("v"))});
    Table table = make(columns);
    EXPECT_EQ(table.tableSize(), TableSize(c.columns, c.rows));
    if (c.selectsFirstCell)
        EXPECT_EQ(table.selectedCells(), TableSelections::firstCell());
    else
        EXPECT_TRUE(table.selectedCells().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(TableFactory, TableFactorySelection, testing::ValuesIn(selectionCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TableFactoryTest, keepsTheCallersMetadata)
{
    auto metadata = std::make_shared<JSONTableMetadata>(true, false, JSONTraits{true});
    Table table = make({{ColumnHeading::text("k"), Alignment::unspecified, {Cell::integer(1)}}}, metadata);
    EXPECT_EQ(table.metadata(), metadata);
    EXPECT_EQ(make({}).metadata(), nullptr);
}

TEST(CellFactory, convertsEveryCaseAndStoresNothingForEmpty)
{
    CellFactory factory;
    EXPECT_EQ(factory.makeCellData(Cell::text("t")), CellData::text("t"));
    EXPECT_EQ(factory.makeCellData(Cell::integer(-7)), CellData::integer(-7));
    EXPECT_EQ(factory.makeCellData(Cell::real(0.5)), CellData::real(0.5));
    EXPECT_EQ(factory.makeCellData(Cell::boolean(false)), CellData::boolean(false));
    EXPECT_EQ(factory.makeCellData(Cell::null()), CellData::null());
    EXPECT_EQ(factory.makeCellData(Cell::empty()), std::nullopt);
}

TEST_F(TableFactoryTest, aBuiltColumnLongerThanItsStoredCellsSetsTheRowCount)
{
    ColumnDataBuilder builder;
    builder.appendText(Index(2), "b");
    std::vector<BuiltColumn> columns;
    columns.push_back({ColumnHeading::text("h"), Alignment::left, builder.build(), 5});
    Table table = TableFactory().makeTable(std::move(columns), ImportOptions::fromSettings(settings));
    EXPECT_EQ(table.tableSize(), TableSize(1, 5));
    EXPECT_EQ(table.cellData(Index(1), Index(2)), CellData::text("b"));
}

} // namespace
