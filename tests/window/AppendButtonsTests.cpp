#include "WindowTestSupport.h"
#include "window/AppendButtons.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QApplication>
#include <QTest>
#include <QWindow>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

struct AltWindow : WindowFixture {
    AltWindow() : WindowFixture(singleTableDocument(makeTable({"A", "B"}, {{CellData::text("x"), CellData::text("y")}})))
    {
        controller->showWindow();
    }
    GridView& grid() const { return controller->parts()->grid(); }
    AppendButtons& buttons() const { return *grid().findChild<AppendButtons*>(); }
    bool shown() const
    {
        EXPECT_EQ(buttons().appendColumnButton().isVisible(), buttons().appendRowButton().isVisible());
        return buttons().appendRowButton().isVisible();
    }
    bool hiddenAfterFading() const { return QTest::qWaitFor([this] { return !shown(); }, 3000); }
};

TEST(AppendButtonsTest, HiddenUntilAltIsHeldAndHiddenAgainOnceItIsReleased)
{
    AltWindow window;
    EXPECT_FALSE(window.shown());
    QTest::keyPress(&window.grid(), Qt::Key_Alt, Qt::AltModifier);
    EXPECT_TRUE(window.shown());
    QTest::keyRelease(&window.grid(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_TRUE(window.hiddenAfterFading());
}

TEST(AppendButtonsTest, AKeyWithoutAltAlsoEndsTheHint)
{
    AltWindow window;
    QTest::keyPress(&window.grid(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyClick(&window.grid(), Qt::Key_Down);
    EXPECT_FALSE(window.buttons().altKeyDown());
    EXPECT_TRUE(window.hiddenAfterFading());
}

TEST(AppendButtonsTest, AltPressedAgainWhileFadingOutKeepsThemShown)
{
    AltWindow window;
    QTest::keyPress(&window.grid(), Qt::Key_Alt, Qt::AltModifier);
    QTest::keyRelease(&window.grid(), Qt::Key_Alt, Qt::NoModifier);
    QTest::keyPress(&window.grid(), Qt::Key_Alt, Qt::AltModifier);
    QTest::qWait(500);
    EXPECT_TRUE(window.shown());
}

TEST(AppendButtonsTest, TheButtonsAppendAndLeaveTheKeyboardWithTheGrid)
{
    struct Case {
        const char* name;
        QToolButton& (AppendButtons::*button)() const;
        std::uint64_t columns;
        std::uint64_t rows;
    };
    const Case cases[] = {
        {"append column", &AppendButtons::appendColumnButton, 3, 1},
        {"append row", &AppendButtons::appendRowButton, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AltWindow window;
        QTest::keyPress(&window.grid(), Qt::Key_Alt, Qt::AltModifier);
        (window.buttons().*c.button)().click();
        EXPECT_EQ(window.selectedTable().tableSize().columns.value, c.columns);
        EXPECT_EQ(window.selectedTable().tableSize().rows.value, c.rows);
        EXPECT_EQ((window.buttons().*c.button)().focusPolicy(), Qt::NoFocus);
    }
}

// Alt and a letter open a window menu, which takes the keyboard: the hint goes as the menu
// opens, and Alt released over the menu finds nothing to hide.
struct MenuCase {
    const char* name;
    Qt::Key letter;
};
std::ostream& operator<<(std::ostream& out, const MenuCase& c) { return out << c.name; }

class AltMenuTest : public ::testing::TestWithParam<MenuCase> {};

TEST_P(AltMenuTest, AMenuOpenedWithAltHidesTheButtons)
{
    AltWindow window;
    QApplication::setActiveWindow(&window.controller->window());
    window.grid().setFocus();
    QCoreApplication::processEvents(); // the window menus are added on the next turn
    QWindow* shown = window.controller->window().windowHandle();
    QTest::keyPress(shown, Qt::Key_Alt, Qt::AltModifier);
    ASSERT_TRUE(window.shown());
    QTest::keyClick(shown, GetParam().letter, Qt::AltModifier);
    QWidget* menu = QApplication::activePopupWidget();
    ASSERT_NE(menu, nullptr) << "the menu is open";
    EXPECT_FALSE(window.buttons().altKeyDown());
    QTest::keyRelease(menu->windowHandle(), Qt::Key_Alt, Qt::NoModifier);
    EXPECT_TRUE(window.hiddenAfterFading());
    menu->close();
}

INSTANTIATE_TEST_SUITE_P(Cases, AltMenuTest,
                         ::testing::Values(MenuCase{"table_menu", Qt::Key_T}, MenuCase{"edit_menu", Qt::Key_E}));

} // namespace
