#include "WindowTestSupport.h"
#include "state/NotUndoable.h"
#include "window/CellLineEdit.h"
#include "window/DocumentTabBar.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

// An edit left open while the user turns to something else - another tab, a command - goes into
// the table it was made on, before anything else happens; never into the table shown next.

namespace {

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// Table 1 has two columns, table 2 one: a heading edit of column 2 that went astray would add a
// column to table 2.
Document twoTables()
{
    return markdownDocument({makeTable({"Name", "Qty"}, {{CellData::text("a"), CellData::text("b")}}),
                             makeTable({"City"}, {{CellData::text("x")}})},
                            0);
}

enum class Edited { heading, cell };

struct TwoTableWindow : WindowFixture {
    TwoTableWindow() : WindowFixture(twoTables())
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        settle();
    }
    QWindow* shown() const { return controller->window().windowHandle(); }
    TableWindowParts& parts() const { return *controller->parts(); }
    Table table(std::int64_t position) const { return store->state()->document.targetTable(position)->table(); }
    bool editorOpen() const
    {
        return controller->interaction()->headingEditor().editor() != nullptr || parts().grid().cellEditor() != nullptr;
    }

    // Selects column 2's heading or its first cell and types "Zed" as a user does.
    void startTyping(Edited edited)
    {
        if (edited == Edited::heading)
            store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(2), RowSelection::heading())),
                                                 Locator{0}});
        else
            select(2, 1);
        for (const char c : std::string("Zed"))
            QTest::keyClick(shown(), c);
        ASSERT_TRUE(editorOpen());
    }
};

struct LeavingCase {
    std::string name;
    Edited edited;
    std::function<void(TwoTableWindow&)> leave;
    std::int64_t selectedAfter;
};
std::ostream& operator<<(std::ostream& out, const LeavingCase& c) { return out << c.name; }

void nextTabKey(TwoTableWindow& window) { QTest::keyClick(window.shown(), Qt::Key_PageDown, Qt::ControlModifier); }
void previousTabKey(TwoTableWindow& window) { QTest::keyClick(window.shown(), Qt::Key_PageUp, Qt::ControlModifier); }
void clickOtherTab(TwoTableWindow& window)
{
    DocumentTabBar& tabs = window.parts().tabBar();
    QTest::mouseClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(1).center());
}
void nextTabCommand(TwoTableWindow& window) { window.parts().actions().showNextTab->trigger(); }
void renameShownTabByDoubleClick(TwoTableWindow& window)
{
    DocumentTabBar& tabs = window.parts().tabBar();
    QTest::mouseDClick(&tabs, Qt::LeftButton, {}, tabs.tabRect(0).center());
}
void renameTableCommand(TwoTableWindow& window) { window.parts().actions().renameTable->trigger(); }
void appendRowCommand(TwoTableWindow& window)
{
    window.controller->interaction()->commands().action(TableCommand::appendRow)->trigger();
}

class LeavingEditorTest : public ::testing::TestWithParam<LeavingCase> {};

TEST_P(LeavingEditorTest, StoresTheTextInTheTableItWasTypedInto)
{
    const LeavingCase& c = GetParam();
    BeepCounter beeps;
    TwoTableWindow window;
    window.startTyping(c.edited);
    c.leave(window);
    settle();

    EXPECT_FALSE(window.editorOpen());
    if (c.edited == Edited::heading)
        EXPECT_EQ(window.table(0).heading(Index(2)), ColumnHeading::text("Zed"));
    else
        EXPECT_EQ(window.table(0).cellData(Index(2), Index(1)), CellData::text("Zed"));
    const Table other = window.table(1);
    EXPECT_EQ(other.tableSize().columns.value, 1u) << "nothing landed in the other table";
    EXPECT_EQ(other.heading(Index(1)), ColumnHeading::text("City"));
    EXPECT_EQ(other.cellData(Index(1), Index(1)), CellData::text("x"));
    EXPECT_EQ(window.store->state()->selectedTableIndex(), c.selectedAfter);
    EXPECT_EQ(beeps.count, 0);
}

std::vector<LeavingCase> leavingCases()
{
    std::vector<LeavingCase> cases;
    const std::pair<const char*, Edited> editors[] = {{"heading", Edited::heading}, {"cell", Edited::cell}};
    for (const auto& editor : editors) {
        const std::string prefix = editor.first;
        const Edited edited = editor.second;
        auto add = [&](const char* way, std::function<void(TwoTableWindow&)> leave, std::int64_t selectedAfter) {
            cases.push_back({prefix + "_" + way, edited, std::move(leave), selectedAfter});
        };
        add("ctrl_page_down", nextTabKey, 1);
        add("ctrl_page_up", previousTabKey, 1);
        add("click_on_the_other_tab", clickOtherTab, 1);
        add("show_next_tab_command", nextTabCommand, 1);
        add("double_click_to_rename_the_shown_tab", renameShownTabByDoubleClick, 0);
        add("rename_table_command", renameTableCommand, 0);
        add("append_row_command", appendRowCommand, 0);
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Ways, LeavingEditorTest, ::testing::ValuesIn(leavingCases()),
                         [](const ::testing::TestParamInfo<LeavingCase>& info) { return info.param.name; });

// Whatever shows another table while an edit is still open (nothing the window offers does),
// the edit is not stored there: it is dropped with a beep.
TEST(LeavingEditorTest, AnEditStillOpenWhenAnotherTableIsShownIsDroppedWithABeep)
{
    for (const Edited edited : {Edited::heading, Edited::cell}) {
        BeepCounter beeps;
        TwoTableWindow window;
        window.startTyping(edited);
        window.store->dispatch(NotUndoable(DocumentAction::SelectTable{Locator{1}}));
        settle();
        EXPECT_FALSE(window.editorOpen());
        EXPECT_EQ(beeps.count, 1);
        EXPECT_EQ(window.table(1).tableSize().columns.value, 1u);
        EXPECT_EQ(window.table(1).heading(Index(1)), ColumnHeading::text("City"));
        EXPECT_EQ(window.table(0).heading(Index(2)), ColumnHeading::text("Qty"));
        EXPECT_EQ(window.table(0).cellData(Index(2), Index(1)), CellData::text("b"));
        // Return in the grid afterwards stores nothing either.
        QTest::keyClick(window.shown(), Qt::Key_Return);
        settle();
        EXPECT_EQ(window.table(1).tableSize().columns.value, 1u);
        EXPECT_FALSE(window.undo.canUndo());
    }
}

} // namespace
