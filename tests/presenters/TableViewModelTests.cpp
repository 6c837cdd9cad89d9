#include "presenters/TableViewModel.h"

#include "PresenterTestSupport.h"
#include "TestCaseNames.h"

#include <functional>

using namespace presentertest;

namespace {

CellData boolean(bool value) { return CellData::boolean(value); }
CellData integer(std::int64_t value) { return CellData::integer(value); }
CellData real(double value) { return CellData::real(value); }
CellData text(std::string value) { return CellData::text(std::move(value)); }

TEST(ColumnViewModels, NoneForNoColumns)
{
    EXPECT_TRUE(columnViewModels(0, TableBuilder(2, 2), AlignmentViewModel::left).empty());
}

TEST(ColumnViewModels, ColumnsBeyondTheTableAreNumberedAndUntitled)
{
    const Table table = TableBuilder(2, 1).heading(1, "Name").heading(2, "Age");
    const auto columns = columnViewModels(4, table, AlignmentViewModel::right);
    ASSERT_EQ(columns.size(), 4u);
    // An empty column of the table aligns left; the columns beyond it take the default.
    EXPECT_EQ(columns[0], (ColumnViewModel{"Name", AlignmentViewModel::left, Index(1)}));
    EXPECT_EQ(columns[2], (ColumnViewModel{"", AlignmentViewModel::right, Index(3)}));
    EXPECT_EQ(columns[3], (ColumnViewModel{"", AlignmentViewModel::right, Index(4)}));
    EXPECT_EQ(columns[2].identifier(), "3");
    EXPECT_EQ(columns[3].identifier(), "4");
}

TEST(ColumnViewModels, TableWithoutColumnsGivesOnlyTemporaryColumns)
{
    const auto columns = columnViewModels(2, TableBuilder(0, 0), AlignmentViewModel::left);
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].identifier(), "1");
    EXPECT_EQ(columns[1].title, "");
}

// "\u00E9" (two bytes in UTF-8) as often as fits in `bytes`.
std::string accents(std::size_t bytes)
{
    std::string text;
    while (text.size() + 2 <= bytes)
        text += "\xC3\xA9";
    return text;
}

// A heading may be a file's whole first line: each view model of its column holds its start
// alone, as much as a grid shows, cut between two characters.
TEST(ColumnViewModels, ALongHeadingIsHeldUpToWhatIsShown)
{
    const struct {
        const char* name;
        std::string heading;
        std::string title;
    } cases[] = {
        {"as long as shown", std::string(ColumnViewModel::shownTitleBytes, 'x'), std::string(ColumnViewModel::shownTitleBytes, 'x')},
        {"a megabyte of letters", std::string(std::size_t(1) << 20, 'x'), std::string(ColumnViewModel::shownTitleBytes, 'x')},
        {"two-byte characters across the end", "a" + accents(ColumnViewModel::shownTitleBytes),
         "a" + accents(ColumnViewModel::shownTitleBytes - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Table table = TableBuilder(1, 1).heading(1, c.heading);
        const auto columns = columnViewModels(1, table, AlignmentViewModel::left);
        ASSERT_EQ(columns.size(), 1u);
        EXPECT_EQ(columns[0].title, c.title);
        EXPECT_EQ(table.heading(Index(1)).string(), c.heading) << "the table keeps the whole heading";
    }
}

struct AlignmentCase {
    std::string name;
    std::vector<CellAt> cells;
    Alignment own;
    AlignmentViewModel defaultAlignment;
    AlignmentViewModel expected;
};

const AlignmentCase alignmentCases[] = {
    {"integer below an empty first row", {{1, 3, integer(7)}}, Alignment::unspecified, AlignmentViewModel::left, AlignmentViewModel::right},
    {"double", {{1, 1, real(2.5)}}, Alignment::left, AlignmentViewModel::left, AlignmentViewModel::right},
    {"boolean in a centred column", {{1, 1, boolean(true)}}, Alignment::center, AlignmentViewModel::left, AlignmentViewModel::left},
    {"null and empty skipped", {{1, 1, CellData::null()}, {1, 2, CellData::empty()}, {1, 3, integer(1)}}, Alignment::unspecified, AlignmentViewModel::left, AlignmentViewModel::right},
    {"text unspecified takes the default", {{1, 1, text("a")}}, Alignment::unspecified, AlignmentViewModel::left, AlignmentViewModel::left},
    {"text unspecified right to left", {{1, 1, text("a")}}, Alignment::unspecified, AlignmentViewModel::right, AlignmentViewModel::right},
    {"text centred", {{1, 1, text("a")}}, Alignment::center, AlignmentViewModel::left, AlignmentViewModel::center},
    {"text aligned right", {{1, 1, text("a")}}, Alignment::right, AlignmentViewModel::left, AlignmentViewModel::right},
    {"empty column", {}, Alignment::right, AlignmentViewModel::right, AlignmentViewModel::left},
    {"only nulls", {{1, 1, CellData::null()}, {1, 40, CellData::null()}}, Alignment::center, AlignmentViewModel::left, AlignmentViewModel::left},
    {"first value far down", {{1, 5000, integer(1)}}, Alignment::unspecified, AlignmentViewModel::left, AlignmentViewModel::right},
};

class ColumnAlignment : public testing::TestWithParam<AlignmentCase> {};

TEST_P(ColumnAlignment, FollowsTheFirstValue)
{
    const AlignmentCase& c = GetParam();
    const Table table = TableBuilder(1, 5000, c.cells).align(1, c.own);
    EXPECT_EQ(columnViewModels(1, table, c.defaultAlignment)[0].alignment, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnAlignment, testing::ValuesIn(alignmentCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct TemplateCase {
    std::string name;
    std::vector<CellAt> cells;
    CellData expected;
};

// The cell edited is (1, 5) of a 1 x 10 table.
const TemplateCase templateCases[] = {
    {"value above wins over value below", {{1, 2, integer(7)}, {1, 9, text("x")}}, integer(0)},
    {"only a text below", {{1, 9, text("x")}}, text("")},
    {"nothing in the column", {}, text("")},
    {"nearest value above", {{1, 1, integer(7)}, {1, 4, boolean(true)}}, boolean(false)},
    {"empty and null values are passed over", {{1, 3, real(1.5)}, {1, 4, CellData::null()}}, real(0.0)},
    {"a boolean cell", {{1, 5, boolean(true)}}, boolean(false)},
    {"a double cell", {{1, 5, real(2.5)}}, real(0.0)},
    {"a text cell", {{1, 5, text("abc")}, {1, 4, integer(3)}}, text("")},
    {"a null cell takes its neighbour's kind", {{1, 5, CellData::null()}, {1, 6, integer(3)}}, integer(0)},
};

class EditingTemplate : public testing::TestWithParam<TemplateCase> {};

TEST_P(EditingTemplate, IsTheBlankValueOfTheNearestKind)
{
    const TemplateCase& c = GetParam();
    const TableViewModel viewModel = TableViewModel::of(TableBuilder(1, 10, c.cells), AlignmentViewModel::left);
    EXPECT_EQ(viewModel.editingTemplate(Index(1), Index(5)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, EditingTemplate, testing::ValuesIn(templateCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(TableViewModel, VisibleSizeIncludesTheSelectionOrigin)
{
    EXPECT_EQ(TableViewModel::visibleSizeOf(TableBuilder(3, 4)), TableSize(3, 4));
    EXPECT_EQ(TableViewModel::visibleSizeOf(TableBuilder(3, 4).select(2, 6)), TableSize(3, 6));
    EXPECT_EQ(TableViewModel::visibleSizeOf(TableBuilder(3, 4).select(5, 1)), TableSize(5, 4));
    EXPECT_EQ(TableViewModel::visibleSizeOf(TableBuilder(3, 0).selectHeading(2)), TableSize(3, 1));
    EXPECT_EQ(TableViewModel::visibleSizeOf(TableBuilder(3, 0)), TableSize(3, 0));
}

TEST(TableViewModel, CellsBeyondTheTableAreEmptyAndTemporary)
{
    const Table table = TableBuilder(3, 4, {{3, 4, text("last")}}).select(3, 6);
    const TableViewModel viewModel = TableViewModel::of(table, AlignmentViewModel::left);
    EXPECT_EQ(viewModel.visibleSize(), TableSize(3, 6));
    EXPECT_EQ(viewModel.cellViewModelAt(2, 3), (CellViewModel{text("last"), false, false, AlignmentViewModel::left}));
    EXPECT_EQ(viewModel.cellViewModelAt(2, 5), (CellViewModel{CellData::empty(), true, true, AlignmentViewModel::left}));
    EXPECT_EQ(viewModel.cellViewModelAt(0, 4)->isTemporary, true);
    EXPECT_EQ(viewModel.cellViewModelAt(3, 0), std::nullopt);
    EXPECT_EQ(viewModel.cellViewModelAt(0, 6), std::nullopt);
    EXPECT_EQ(viewModel.cellViewModelAt(-1, 0), std::nullopt);
}

TEST(TableViewModel, ColumnBeyondTheTableIsTemporaryInsideTheRows)
{
    const TableViewModel viewModel = TableViewModel::of(TableBuilder(4, 3).select(5, 1), AlignmentViewModel::left);
    EXPECT_TRUE(viewModel.cellViewModel({Index(5), Index(2)})->isTemporary);
    EXPECT_FALSE(viewModel.cellViewModel({Index(4), Index(2)})->isTemporary);
}

TEST(TableViewModel, CellsTakeTheirColumnsAlignment)
{
    const Table table = TableBuilder(2, 1, {{1, 1, integer(3)}, {2, 1, text("a")}}).align(2, Alignment::center);
    const TableViewModel viewModel = TableViewModel::of(table, AlignmentViewModel::left);
    EXPECT_EQ(viewModel.cellViewModelAt(0, 0)->textAlignment, AlignmentViewModel::right);
    EXPECT_EQ(viewModel.cellViewModelAt(1, 0)->textAlignment, AlignmentViewModel::center);
}

struct NextTable {
    const char* name;
    std::function<void(Table&)> change;
    bool keepsColumns;
};

class TableViewModelAfter : public testing::TestWithParam<NextTable> {};

// The next view model keeps the previous one's column view models only when no column changed,
// and always shows what a view model made afresh would.
TEST_P(TableViewModelAfter, KeepsTheColumnsOnlyWhenNoColumnChanged)
{
    const Table before = TableBuilder(3, 4, {{1, 1, integer(3)}, {2, 2, text("a")}}).select(1, 1);
    const TableViewModel previous = TableViewModel::of(before, AlignmentViewModel::left);
    Table after = before;
    GetParam().change(after);

    const TableViewModel next = TableViewModel::of(after, AlignmentViewModel::left, &previous);
    EXPECT_EQ(&next.columnViewModels() == &previous.columnViewModels(), GetParam().keepsColumns);
    EXPECT_EQ(next.columnViewModels(), TableViewModel::of(after, AlignmentViewModel::left).columnViewModels());
}

INSTANTIATE_TEST_SUITE_P(Cases, TableViewModelAfter, testing::Values(
    NextTable{"NewSelection", [](Table& t) { t.deselectAll(); t.select(CellSelection(Index(3), Index(4))); }, true},
    NextTable{"SelectionBeyondTheColumns", [](Table& t) { t.deselectAll(); t.select(CellSelection(Index(5), Index(1))); }, false},
    NextTable{"Rename", [](Table& t) { t.renameColumn(Index(2), ColumnHeading::text("B")); }, false},
    NextTable{"Align", [](Table& t) { t.alignColumn(Index(2), Alignment::right); }, false},
    NextTable{"CellOfAnotherKind", [](Table& t) { t.changeCell(NewCell{{Index(2), Index(2)}, integer(7)}); }, false},
    NextTable{"RemovedColumn", [](Table& t) { t.removeColumn(Index(1)); }, false}),
    [](const testing::TestParamInfo<NextTable>& info) { return std::string(info.param.name); });

} // namespace
