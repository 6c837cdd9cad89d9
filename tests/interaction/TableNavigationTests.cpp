#include "InteractionTestSupport.h"
#include "TestCaseNames.h"

using namespace interactiontest;

namespace {

constexpr NavigationSettings growing{true, false};
constexpr NavigationSettings growingWrapping{true, true};
constexpr NavigationSettings fixed{false, false};

using N = NavigationCommand;

struct NavigationCase {
    std::string name;
    NavigationSettings settings;
    TableSize size;
    std::optional<CellSelection> from;
    NavigationCommand command;
    std::optional<CellSelection> expected; // none: the selection stays as it was
};

const TableSize c3r4(3, 4);
const TableSize c3r0(3, 0);

const NavigationCase navigationCases[] = {
    {"tab at the last column grows right", growing, c3r4, cell(3, 2), N::tabCell, cell(4, 2)},
    {"tab at the last column wraps when forced", growingWrapping, c3r4, cell(3, 2), N::tabCell, cell(1, 3)},
    {"tab at the last column wraps without growing", fixed, c3r4, cell(3, 2), N::tabCell, cell(1, 3)},
    {"tab at the last cell stops without growing", fixed, c3r4, cell(3, 4), N::tabCell, std::nullopt},
    {"tab from the last heading wraps to row 1", fixed, c3r4, heading(3), N::tabCell, cell(1, 1)},
    {"backtab at the first cell wraps to the last heading", fixed, c3r4, cell(1, 1), N::backtabCell, heading(3)},
    {"backtab at column 1 stops while growing", growing, c3r4, cell(1, 3), N::backtabCell, std::nullopt},
    {"right at the last column grows even when tab is forced to wrap", growingWrapping, c3r4, cell(3, 1), N::moveRight,
     cell(4, 1)},
    {"right at the last column stops without growing", fixed, c3r4, cell(3, 1), N::moveRight, std::nullopt},
    {"down at the last row grows", growing, c3r4, cell(2, 4), N::moveDown, cell(2, 5)},
    {"down at the last row stops without growing", fixed, c3r4, cell(2, 4), N::moveDown, std::nullopt},
    {"up from row 1 selects the heading", fixed, c3r4, cell(2, 1), N::moveUp, heading(2)},
    {"up from the heading stays", fixed, c3r4, heading(2), N::moveUp, std::nullopt},
    {"end of line from a heading selects the last column of row 1", fixed, c3r4, heading(2), N::moveToEndOfLine, cell(3, 1)},
    {"end of document selects the last row", growing, c3r4, cell(2, 2), N::moveToEndOfDocument, cell(2, 4)},
    {"down with nothing selected selects the first cell", fixed, c3r4, std::nullopt, N::moveDown, cell(1, 1)},
    {"left with nothing selected selects the last column of row 1", fixed, c3r4, std::nullopt, N::moveLeft, cell(3, 1)},
    {"up with nothing selected selects the last row", fixed, c3r4, std::nullopt, N::moveUp, cell(1, 4)},
    // A table without rows may not grow either: only its headings can be selected.
    {"down from a heading of a table without rows stops without growing", fixed, c3r0, heading(1), N::moveDown,
     std::nullopt},
    {"down from a heading of a table without rows grows", growing, c3r0, heading(1), N::moveDown, cell(1, 1)},
    {"first key in a table without rows selects nothing without growing", fixed, c3r0, std::nullopt, N::moveDown,
     std::nullopt},
    {"start of document in a table without rows stays without growing", fixed, c3r0, heading(2),
     N::moveToBeginningOfDocument, std::nullopt},
    {"end of document in a table without rows stays", growing, c3r0, heading(2), N::moveToEndOfDocument, std::nullopt},
    {"right along the headings of a table without rows", fixed, c3r0, heading(1), N::moveRight, heading(2)},
    {"a selection left beyond the table steps back", fixed, c3r4, cell(5, 2), N::moveLeft, cell(4, 2)},
};

class NavigationTest : public testing::TestWithParam<NavigationCase> {};

TEST_P(NavigationTest, SelectsTheCellTheKeyLeadsTo)
{
    const NavigationCase& c = GetParam();
    DocumentWindow window(tableOf(c.size, {}), c.settings);
    if (c.from)
        window.select(*c.from);
    else
        window.controller.deselectCells();
    const std::optional<CellSelection> before = window.selected();

    window.controller.navigate(c.command);

    EXPECT_EQ(window.selected(), c.expected ? c.expected : before);
    EXPECT_EQ(window.undoManager.undoCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Keys, NavigationTest, testing::ValuesIn(navigationCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(TableNavigationTest, EachKeyReadsTheSettingsAnew)
{
    DocumentWindow window(tableOf(TableSize(2, 2), {}), growing);
    window.select(cell(2, 2));
    window.controller.navigate(N::moveRight);
    EXPECT_EQ(window.selected(), cell(3, 2));
    window.navigation = fixed;
    window.controller.navigate(N::moveRight);
    EXPECT_EQ(window.selected(), cell(3, 2));
}

// Seeded sweep: whatever the keys, a table that may not grow never has a selection outside it.
TEST(TableNavigationTest, FixedTablesKeepTheSelectionInside)
{
    const NavigationCommand commands[] = {N::tabCell, N::backtabCell, N::moveUp, N::moveDown, N::moveLeft, N::moveRight,
                                          N::moveToBeginningOfLine, N::moveToEndOfLine, N::moveToBeginningOfDocument,
                                          N::moveToEndOfDocument};
    std::uint32_t seed = 14;
    auto next = [&] { return seed = seed * 1664525u + 1013904223u, seed >> 8; };
    for (const TableSize size : {TableSize(3, 4), TableSize(1, 1), TableSize(2, 0), TableSize(1, 3)}) {
        for (const NavigationSettings settings : {fixed, NavigationSettings{false, true}}) {
            DocumentWindow window(tableOf(size, {}), settings);
            window.controller.deselectCells();
            for (int press = 0; press < 200; ++press) {
                const NavigationCommand command = commands[next() % std::size(commands)];
                window.controller.navigate(command);
                if (const auto selected = window.selected())
                    ASSERT_TRUE(isInside(*selected, size)) << selected->text() << " in " << size.text() << " after key "
                                                           << int(command) << " at press " << press;
            }
        }
    }
}

} // namespace
