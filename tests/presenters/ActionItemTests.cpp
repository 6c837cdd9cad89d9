#include "presenters/ActionItemValidationSource.h"
#include "presenters/SelectionPresenter.h"
#include "presenters/TableCommand.h"
#include "presenters/TablePresenter.h"

#include "PresenterTestSupport.h"
#include "TestCaseNames.h"

#include <set>

using namespace presentertest;

namespace {

// ---- The rule alone ----

constexpr ActionItemState shown{true, SelectionKind::none, 3, 3, false};

ActionItemState with(SelectionKind kind, std::uint64_t columns = 3, std::uint64_t rows = 3, bool alignable = false)
{
    return {true, kind, columns, rows, alignable};
}

struct RuleCase {
    std::string name;
    ActionItemState state;
    ActionItem::Tag tag;
    bool enabled;
};

const RuleCase ruleCases[] = {
    {"nothing shown disables tag 0", ActionItemState{}, 0, false},
    {"nothing shown disables even a satisfied tag", {false, SelectionKind::bodyCells, 3, 3, true}, 4, false},
    {"tag 0 with a table", shown, 0, true},
    {"tag 0 with a selection", with(SelectionKind::bodyCells), 0, true},
    {"selection needed but none", shown, 4, false},
    {"selection needed, heading given", with(SelectionKind::headingCells), 4, true},
    {"heading needed, heading given", with(SelectionKind::headingCells), 6, true},
    {"heading needed, body given", with(SelectionKind::bodyCells), 6, false},
    {"body needed, body given", with(SelectionKind::bodyCells), 5, true},
    {"body needed, heading given", with(SelectionKind::headingCells), 5, false},
    {"heading wins over body", with(SelectionKind::headingCells), 7, true},
    {"heading wins over body, body given", with(SelectionKind::bodyCells), 7, false},
    {"alignable content needed and selected", with(SelectionKind::bodyCells, 3, 3, true), 36, true},
    {"alignable content needed, a number selected", with(SelectionKind::bodyCells), 36, false},
    {"body wins over alignable content", with(SelectionKind::bodyCells), 37, true},
    {"alignment bit alone needs nothing", shown, 32, true},
    {"body bit alone needs nothing", shown, 1, true},
    {"heading bit alone needs nothing", shown, 2, true},
    {"two columns needed, one shown", with(SelectionKind::bodyCells, 1, 3), 12, false},
    {"two columns needed, two shown", with(SelectionKind::bodyCells, 2, 3), 12, true},
    {"two rows needed, one shown", with(SelectionKind::bodyCells, 3, 1), 21, false},
    {"two rows needed, heading selected", with(SelectionKind::headingCells, 3, 3), 21, false},
    {"two rows needed, two shown", with(SelectionKind::bodyCells, 3, 2), 21, true},
    {"counts alone", with(SelectionKind::none, 2, 2), 24, true},
};

class EnablingRule : public testing::TestWithParam<RuleCase> {};

TEST_P(EnablingRule, Decides)
{
    const RuleCase& c = GetParam();
    EXPECT_EQ(isEnabled(c.state, c.tag), c.enabled);
    for (auto kind : {ActionItem::Kind::menuItem, ActionItem::Kind::toolbarItem, ActionItem::Kind::segmentedControl,
                      ActionItem::Kind::keyBinding})
        EXPECT_EQ(isEnabled(c.state, ActionItem{c.tag, kind}), c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, EnablingRule, testing::ValuesIn(ruleCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// ---- Every command in each window state ----

// A window as the presenters leave it: its grid's view model and its selection source.
class Window : public DisplaysTable {
public:
    void display(const TableContentViewModel& viewModel, const TableContentChanges&) override { grid.show(viewModel); }
    void present(const DocumentState& state)
    {
        tablePresenter.present(state);
        selectionPresenter.present(state);
    }

    TableViewModelSource grid;
    SelectionSource selection;
    TablePresenter tablePresenter{*this};
    SelectionPresenter selectionPresenter{selection};
    ActionItemValidationSource validation{selection, grid};
};

using enum TableCommand;
const std::vector<TableCommand> needingATable = {appendColumn, prependColumn, appendRow, prependRow, prune,
                                                 toggleEditingSelectedCell, toggleRowNumbers, print};
const std::vector<TableCommand> needingASelection = {insertColumnBefore, insertColumnAfter, insertRowBelow,
                                                     clearSelectedCells, clearSelectedColumn};
const std::vector<TableCommand> needingTwoColumns = {removeColumn};
const std::vector<TableCommand> needingBodyCells = {insertRowAbove, clearSelectedRow};
const std::vector<TableCommand> needingTwoRows = {removeRow};
const std::vector<TableCommand> needingText = {removeColumnAlignment, alignColumnLeft, alignColumnCenter, alignColumnRight};

std::set<std::string> names(std::initializer_list<std::vector<TableCommand>> groups)
{
    std::set<std::string> result;
    for (const auto& group : groups)
        for (TableCommand command : group)
            result.insert(commandName(command));
    return result;
}

struct WindowCase {
    std::string name;
    std::optional<DocumentState> state; // none: before the first state
    std::set<std::string> enabled;
};

Table texts(std::uint64_t columns, std::uint64_t rows)
{
    std::vector<CellAt> cells;
    for (std::uint64_t column = 1; column <= columns; ++column)
        for (std::uint64_t row = 1; row <= rows; ++row)
            cells.push_back({column, row, CellData::text("t")});
    return TableBuilder(columns, rows, cells);
}

std::vector<WindowCase> windowCases()
{
    const auto all = names({needingATable, needingASelection, needingTwoColumns, needingBodyCells, needingTwoRows, needingText});
    const auto tableOnly = names({needingATable});
    const auto heading = names({needingATable, needingASelection, needingTwoColumns});
    const auto bodyWithoutText = names({needingATable, needingASelection, needingTwoColumns, needingBodyCells, needingTwoRows});
    return {
        {"before the first state", std::nullopt, {}},
        {"document without tables", stateWithoutTable(), {}},
        {"nothing selected", stateOf(texts(3, 3)), tableOnly},
        {"text cell selected", stateOf(TableBuilder(texts(3, 3)).select(2, 2)), all},
        {"heading selected", stateOf(TableBuilder(texts(3, 3)).selectHeading(2)), heading},
        {"number selected", stateOf(TableBuilder(3, 3, {{2, 2, CellData::integer(4)}}).select(2, 2)), bodyWithoutText},
        {"empty cell selected", stateOf(TableBuilder(3, 3).select(2, 2)), bodyWithoutText},
        {"boolean selected", stateOf(TableBuilder(3, 3, {{1, 1, CellData::boolean(true)}}).select(1, 1)), bodyWithoutText},
        {"selection below the last row", stateOf(TableBuilder(texts(3, 3)).select(1, 4)), tableOnly},
        {"selection right of the last column", stateOf(TableBuilder(texts(3, 3)).select(4, 1)), tableOnly},
        {"one column", stateOf(TableBuilder(texts(1, 3)).select(1, 2)),
         names({needingATable, needingASelection, needingBodyCells, needingTwoRows, needingText})},
        {"one row", stateOf(TableBuilder(texts(3, 1)).select(1, 1)),
         names({needingATable, needingASelection, needingTwoColumns, needingBodyCells, needingText})},
        {"heading of a table without rows", stateOf(TableBuilder(3, 0).selectHeading(1)), heading},
        {"below a table without rows", stateOf(TableBuilder(3, 0).select(1, 1)), tableOnly},
    };
}

void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.name; }

class CommandsInWindowState : public testing::TestWithParam<WindowCase> {};

TEST_P(CommandsInWindowState, EnabledExactlyWhenTheirTagsHold)
{
    const WindowCase& c = GetParam();
    Window window;
    if (c.state)
        window.present(*c.state);
    std::set<std::string> enabled;
    for (TableCommand command : allTableCommands)
        if (window.validation.isEnabled(tagOf(command)))
            enabled.insert(commandName(command));
    EXPECT_EQ(enabled, c.enabled);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommandsInWindowState, testing::ValuesIn(windowCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(TableCommands, ToolbarTagsAreTheCommandsTags)
{
    EXPECT_EQ(tagOf(removeColumn), 12);
    EXPECT_EQ(tagOf(removeRow), 21);
    EXPECT_EQ(tagOf(insertColumnBefore), 4);
    EXPECT_EQ(tagOf(insertColumnAfter), 4);
    EXPECT_EQ(tagOf(appendColumn), 0);
    EXPECT_EQ(tagOf(insertRowAbove), 5);
    EXPECT_EQ(tagOf(insertRowBelow), 4);
    EXPECT_EQ(tagOf(appendRow), 0);
    for (TableCommand align : needingText)
        EXPECT_EQ(tagOf(align), 36);
    EXPECT_EQ(tagOf(prune), 0);
    EXPECT_EQ(tagOf(toggleRowNumbers), 0);
}

// ---- The alignment control ----

TEST(AlignmentValue, WithoutAViewModelThereIsNoAlignment)
{
    SelectionSource selection;
    const TableViewModelSource grid;
    selection.display(SelectionViewModel::of(stateOf(TableBuilder(2, 2).align(1, Alignment::left).select(1, 1))));
    const ActionItemValidationSource validation(selection, grid);
    EXPECT_EQ(validation.alignmentValue(), Alignment::unspecified);
    EXPECT_EQ(alignmentSegment(validation.alignmentValue()), 3);
    EXPECT_FALSE(validation.isAlignableContentSelected());
    EXPECT_FALSE(validation.showsContents());
    EXPECT_FALSE(validation.isEnabled(0));
}

struct SegmentCase {
    std::string name;
    Table table;
    int segment;
};

const SegmentCase segmentCases[] = {
    {"left", TableBuilder(2, 2).align(2, Alignment::left).select(2, 1), 0},
    {"center", TableBuilder(2, 2).align(2, Alignment::center).select(2, 1), 1},
    {"right", TableBuilder(2, 2).align(2, Alignment::right).select(2, 2), 2},
    {"unspecified", TableBuilder(2, 2).select(2, 1), 3},
    {"heading of a right column", TableBuilder(2, 2).align(2, Alignment::right).selectHeading(2), 2},
    {"no selection", TableBuilder(2, 2).align(1, Alignment::right), 3},
    {"column beyond the table", TableBuilder(2, 2).select(3, 1), 3},
};

class AlignmentSegment : public testing::TestWithParam<SegmentCase> {};

TEST_P(AlignmentSegment, FollowsTheSelectedColumn)
{
    Window window;
    window.present(stateOf(GetParam().table));
    EXPECT_EQ(alignmentSegment(window.validation.alignmentValue()), GetParam().segment);
}

INSTANTIATE_TEST_SUITE_P(Cases, AlignmentSegment, testing::ValuesIn(segmentCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
