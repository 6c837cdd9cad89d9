#include "interaction/RequestedSelection.h"

#include "InteractionTestSupport.h"
#include "TestCaseNames.h"

using namespace interactiontest;

namespace {

struct RequestCase {
    std::string name;
    RequestedSelection request;
    // The action's log text; none when nothing is dispatched.
    std::optional<std::string> expectedAction;
};

const auto none = std::nullopt;

// A Markdown document of a 3 x 4 table, a 2 x 0 table and a 0 x 0 table.
const RequestCase requestCases[] = {
    {"nothing asked", {none, none, none}, none},
    {"a table alone selects the table", {2, none, none}, "SelectTable(locator: Locator(rawValue: 2))"},
    {"a row alone selects column 1 of the first table", {none, none, 3}, "selectCell(Selection(1, 3)) @ Locator(rawValue: 0)"},
    {"a column alone selects row 1", {none, 2, none}, "selectCell(Selection(2, 1)) @ Locator(rawValue: 0)"},
    {"row and column below 1 count as 1", {0, -5, 0}, "selectCell(Selection(1, 1)) @ Locator(rawValue: 0)"},
    {"row beyond the table is its last row", {0, 2, 1'000'000'000'000}, "selectCell(Selection(2, 4)) @ Locator(rawValue: 0)"},
    {"column beyond the table is its last column", {0, INT64_MAX, 2}, "selectCell(Selection(3, 2)) @ Locator(rawValue: 0)"},
    {"a table without rows selects the heading", {1, 2, 7}, "selectCell(Selection(2, -1)) @ Locator(rawValue: 1)"},
    {"a table without columns selects nothing", {2, 1, 1}, none},
    {"a position that names no table selects nothing", {5, 1, 1}, none},
    {"a negative position selects nothing", {-1, 1, 1}, none},
};

class RequestedSelectionTest : public testing::TestWithParam<RequestCase> {};

TEST_P(RequestedSelectionTest, IsClampedToTheTable)
{
    const DocumentState state(markdownDocument({tableOf(TableSize(3, 4), {}), tableOf(TableSize(2, 0), {}), tableOf(TableSize(0, 0), {})}));
    const std::optional<StoreAction> action = requestedSelectionAction(state, GetParam().request);
    EXPECT_EQ(action ? std::optional(action->text()) : std::nullopt, GetParam().expectedAction);
}

INSTANTIATE_TEST_SUITE_P(Requests, RequestedSelectionTest, testing::ValuesIn(requestCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(RequestedSelectionTest, AHugeRowSelectsTheLastRowOfTheStore)
{
    DocumentWindow window(tableOf(TableSize(2, 3), {}));
    applyRequestedSelection(*window.store, {std::nullopt, std::int64_t(1) << 40, std::int64_t(1) << 40});
    EXPECT_EQ(window.selected(), cell(2, 3));
    EXPECT_EQ(window.grid.tableViewModel()->visibleSize(), TableSize(2, 3));
    EXPECT_EQ(window.undoManager.undoCount(), 0u);
}

TEST(RequestedSelectionTest, ASingleTableIsTheTableAtAnyPosition)
{
    const DocumentState state(singleTableDocument(tableOf(TableSize(2, 2), {})));
    EXPECT_EQ(requestedSelectionAction(state, {4, 1, 1})->text(), "selectCell(Selection(1, 1)) @ Locator(rawValue: 4)");
}

} // namespace
