// A document of many tables: what one keystroke does must not depend on how many other tables the
// document holds. The window hears of a state through its presenters; these tests count what
// reaches it and what it repaints.
#include "WindowTestSupport.h"
#include "state/ChangeCell.h"
#include "window/DocumentTabBar.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TabBarController.h"
#include "window/TabStyle.h"
#include "window/TableWindowParts.h"

#include <QAccessible>
#include <QApplication>
#include <QElapsedTimer>
#include <QTest>
#include <QToolButton>
#include <QToolTip>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <QLineEdit>

#include <functional>

namespace {

void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

// Counts the events of one kind a widget receives.
class EventCounter : public QObject {
public:
    EventCounter(QWidget& widget, QEvent::Type type) : type_(type) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == type_)
            ++count;
        return false;
    }

private:
    QEvent::Type type_;
};

// What the presenters hand the window, counted on its way there.
struct CountingView : DisplaysTableDocument, DisplaysTable {
    explicit CountingView(TableWindowController& controller) : controller(controller) {}
    void display(const std::optional<std::vector<std::string>>& titles, std::int64_t index) override
    {
        ++titleDisplays;
        controller.display(titles, index);
    }
    void display(const TableContentViewModel& viewModel, const TableContentChanges& changes) override
    {
        ++tableDisplays;
        controller.display(viewModel, changes);
    }
    TableWindowController& controller;
    int titleDisplays = 0;
    int tableDisplays = 0;
};

// Counts the states the store hands out.
struct StateCounter : StoreSubscriber<DocumentState> {
    void receiveState(const DocumentState&) override { ++states; }
    int states = 0;
};

Table smallTable(int number)
{
    return makeTable({"Name", "Count"}, {{CellData::text("row " + std::to_string(number)), CellData::integer(number)},
                                         {CellData::text("next"), CellData::integer(number + 1)}});
}

Document manyTables(int count)
{
    std::vector<Table> tables;
    for (int number = 1; number <= count; ++number)
        tables.push_back(smallTable(number));
    return markdownDocument(std::move(tables));
}

// A shown window of a document of 300 tables, wired as the document wires it, with the view
// sides of the presenters counted.
class ManyTablesWindow : public TableWindowControllerDelegate {
public:
    ManyTablesWindow()
        : settings(std::make_shared<InMemorySettingsStore>()), fontSize(settings),
          store(makeDocumentStore(undo, StoreServices{{}, {}, notifications})),
          controller(std::make_shared<TableWindowController>(fontSize)), view(std::make_shared<CountingView>(*controller)),
          documentPresenter(view), tablePresenter(*view), selectionPresenter(*controller)
    {
        store->dispatch(NotUndoable(DocumentAction::Replace{manyTables(300)}));
        controller->setStore(store.get());
        controller->setUndoManager(&undo);
        controller->setDelegate(this);
        controller->window().resize(640, 480);
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
        controller->parts()->grid().setFocus();
        store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(1), Index(1))), Locator{0}});
        settle();
    }
    ~ManyTablesWindow() override
    {
        controller->setUndoManager(nullptr);
        for (StoreSubscriber<DocumentState>* subscriber : subscribers())
            store->unsubscribe(*subscriber);
    }
    void tableWindowDidLoad(TableWindowController&) override
    {
        for (StoreSubscriber<DocumentState>* subscriber : subscribers())
            store->subscribe(*subscriber);
    }
    void tableWindowWillClose(TableWindowController&) override {}
    std::vector<StoreSubscriber<DocumentState>*> subscribers()
    {
        return {&documentPresenter, &tablePresenter, &selectionPresenter, &states};
    }

    TableWindowParts& parts() const { return *controller->parts(); }
    void type(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(controller->window().windowHandle(), key, modifiers);
    }
    void type(char letter) { QTest::keyClick(controller->window().windowHandle(), letter); }
    // Types into the open rename editor and ends the rename with Return.
    void typeCaption(char letter)
    {
        type(letter);
        type(Qt::Key_Return);
        settle();
    }
    std::optional<std::string> caption(std::int64_t table) const
    {
        return store->state()->document.targetTable(table)->table().caption();
    }
    // Where a point of the tab bar is in the window.
    QPoint inWindow(const QPoint& onTabBar) const { return parts().tabBar().mapTo(&controller->window(), onTabBar); }

    std::shared_ptr<InMemorySettingsStore> settings;
    TableCellFontSizeController fontSize;
    NotificationCenter notifications;
    UndoManager undo;
    std::unique_ptr<DocumentStore> store;
    std::shared_ptr<TableWindowController> controller;
    std::shared_ptr<CountingView> view;
    DocumentPresenter documentPresenter;
    TablePresenter tablePresenter;
    SelectionPresenter selectionPresenter;
    StateCounter states;
};

struct KeystrokeCase {
    const char* name;
    std::function<void(ManyTablesWindow&)> keys;
    // What the keys do to the window beyond the shown table's own view model.
    int titleDisplays;
    int gridReloads;
    bool tabBarRepainted;
    std::int64_t selectedTable;
};

std::ostream& operator<<(std::ostream& out, const KeystrokeCase& c) { return out << c.name; }

class ManyTablesKeystrokeTest : public ::testing::TestWithParam<KeystrokeCase> {};

// One keystroke builds one view model per state, of the shown table; it tells the tabs nothing
// and repaints none of them unless the shown table changes.
TEST_P(ManyTablesKeystrokeTest, TouchesTheShownTableAlone)
{
    const KeystrokeCase& c = GetParam();
    ManyTablesWindow window;
    EventCounter tabBarPaints(window.parts().tabBar(), QEvent::Paint);
    int gridReloads = 0;
    QObject::connect(&window.parts().grid().gridModel(), &QAbstractItemModel::modelReset, [&] { ++gridReloads; });
    const int statesBefore = window.states.states;
    const int tableDisplaysBefore = window.view->tableDisplays;
    const int titleDisplaysBefore = window.view->titleDisplays;

    c.keys(window);
    settle();

    const int states = window.states.states - statesBefore;
    EXPECT_GE(states, 1) << "the keys reached the store";
    EXPECT_EQ(window.view->tableDisplays - tableDisplaysBefore, states) << "one view model per state";
    EXPECT_EQ(window.view->titleDisplays - titleDisplaysBefore, c.titleDisplays);
    EXPECT_EQ(gridReloads, c.gridReloads);
    EXPECT_EQ(tabBarPaints.count > 0, c.tabBarRepainted) << tabBarPaints.count << " paints of the tab bar";
    EXPECT_EQ(window.store->state()->selectedTableIndex(), c.selectedTable);
    EXPECT_EQ(window.parts().tabBar().currentIndex(), c.selectedTable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ManyTablesKeystrokeTest,
    ::testing::Values(
        KeystrokeCase{"selection_move", [](ManyTablesWindow& w) { w.type(Qt::Key_Down); }, 0, 0, false, 0},
        KeystrokeCase{"cell_edit",
                      [](ManyTablesWindow& w) {
                          QTest::keyClick(w.controller->window().windowHandle(), '7');
                          w.type(Qt::Key_Return);
                      },
                      0, 0, false, 0},
        KeystrokeCase{"undo_of_a_cell_edit",
                      [](ManyTablesWindow& w) {
                          w.store->dispatch(TableTargetingAction{ChangeCell{Coordinates::first(), CellData::text("x")}, Locator{0}});
                          w.undo.endEventGroup();
                          settle();
                          w.undo.undo();
                      },
                      0, 0, false, 0},
        KeystrokeCase{"switch_to_the_last_table", [](ManyTablesWindow& w) { w.type(Qt::Key_PageUp, Qt::ControlModifier); }, 1, 1,
                      true, 299},
        KeystrokeCase{"switch_to_the_next_table", [](ManyTablesWindow& w) { w.type(Qt::Key_PageDown, Qt::ControlModifier); }, 1,
                      1, true, 1}));

// ---- keys that wait behind a tab choice ----

} // namespace

// Qt's own entry for a key typed into a window, as QTest's key functions use it but without the
// turn of the event loop they run after each press and release.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autoRepeat, ushort count);

namespace {

// Presses and releases the key with the modifiers held, through the window, handling nothing
// else in between.
void pressAndRelease(ManyTablesWindow& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWindow* handle = window.controller->window().windowHandle();
    qt_handleKeyEvent(handle, QEvent::KeyPress, key, modifiers, {}, false, 1);
    qt_handleKeyEvent(handle, QEvent::KeyRelease, key, modifiers, {}, false, 1);
}

// The first cell of the selection in a table, as "(#column, #row)".
std::string selectedCell(const ManyTablesWindow& window, std::int64_t table)
{
    const auto selection = window.store->state()->document.targetTable(table)->table().selection();
    return selection ? selection->cellSelection.coordinates().text() : "none";
}

struct WaitingKeysCase {
    const char* name;
    // Chooses another tab, with the keys through the window.
    std::function<void(ManyTablesWindow&)> choose;
    // Typed together with the choice: the window reads them before the choice's later turn.
    std::function<void(ManyTablesWindow&)> waitingKeys;
    std::int64_t selectedTable;
    const char* selectedCell;
};

std::ostream& operator<<(std::ostream& out, const WaitingKeysCase& c) { return out << c.name; }

class WaitingKeysTest : public ::testing::TestWithParam<WaitingKeysCase> {};

// Keys typed right behind a tab choice act on the table chosen, however late the choice's own
// turn comes: here they are handed to the window before it, as keys read in one batch are.
TEST_P(WaitingKeysTest, ActOnTheTableChosen)
{
    const WaitingKeysCase& c = GetParam();
    ManyTablesWindow window;
    // The first table, targeted last, stays the one shown.
    for (const std::int64_t table : {1, 2, 298, 299, 0})
        window.store->dispatch(
            TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(1), Index(1))), Locator{table}});
    settle();

    // Posted first, so it comes before whatever the choice leaves for a later turn.
    QMetaObject::invokeMethod(
        &window.controller->window(), [&window, &c] { c.waitingKeys(window); }, Qt::QueuedConnection);
    c.choose(window);
    settle();

    EXPECT_EQ(window.store->state()->selectedTableIndex(), c.selectedTable);
    EXPECT_EQ(window.parts().tabBar().currentIndex(), c.selectedTable);
    EXPECT_EQ(selectedCell(window, c.selectedTable), c.selectedCell) << "the keys moved the chosen table's selection";
    EXPECT_EQ(selectedCell(window, 0), "(#1, #1)") << "the table shown before is left as it was";
    EXPECT_EQ(QApplication::focusWidget(), &window.parts().grid());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WaitingKeysTest,
    ::testing::Values(
        WaitingKeysCase{"last_row_after_ctrl_page_up",
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_PageUp, Qt::ControlModifier); },
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_End, Qt::ControlModifier); }, 299, "(#1, #2)"},
        WaitingKeysCase{"row_end_after_ctrl_page_down",
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_PageDown, Qt::ControlModifier); },
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_End); }, 1, "(#2, #1)"},
        WaitingKeysCase{"second_ctrl_page_up_goes_one_further",
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_PageUp, Qt::ControlModifier); },
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_PageUp, Qt::ControlModifier); }, 298, "(#1, #1)"},
        WaitingKeysCase{"last_row_after_a_click_on_a_tab",
                        [](ManyTablesWindow& w) {
                            QTest::mouseClick(w.controller->window().windowHandle(), Qt::LeftButton, {},
                                              w.inWindow(w.parts().tabBar().tabRect(2).center()));
                        },
                        [](ManyTablesWindow& w) { pressAndRelease(w, Qt::Key_End, Qt::ControlModifier); }, 2, "(#1, #2)"}));

// ---- the tab bar of many tabs ----

std::vector<QString> numberedTitles(int count)
{
    std::vector<QString> titles;
    titles.reserve(static_cast<std::size_t>(count));
    for (int number = 1; number <= count; ++number)
        titles.push_back(QStringLiteral("Table %1").arg(number));
    return titles;
}

QToolButton* arrow(DocumentTabBar& bar, Qt::ArrowType direction)
{
    for (QToolButton* button : bar.findChildren<QToolButton*>())
        if (button->arrowType() == direction)
            return button;
    return nullptr;
}

void turnWheel(QWidget& widget, QPoint angle)
{
    const QPointF inside(10, 10);
    QWheelEvent wheel(inside, widget.mapToGlobal(inside), {}, angle, Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&widget, &wheel);
}

// Where the arrows begin, or the bar's width while they are hidden.
int arrowsLeft(DocumentTabBar& bar)
{
    QToolButton* left = arrow(bar, Qt::LeftArrow);
    return left && left->isVisible() ? left->geometry().left() : bar.width();
}

struct ShownBar {
    explicit ShownBar(int tabs, int selected, int width = 600)
    {
        bar.resize(width, static_cast<int>(tabstyle::recommendedBarHeight));
        bar.setTitles(numberedTitles(tabs), selected);
        bar.show();
        settle();
    }
    bool inView(int index) const
    {
        const QRect tab = bar.tabRect(index);
        return !tab.isEmpty() && tab.left() >= 0 && tab.right() < arrowsLeft();
    }
    int arrowsLeft() const { return ::arrowsLeft(const_cast<DocumentTabBar&>(bar)); }
    DocumentTabBar bar;
};

TEST(ManyTabsTest, FewTabsShowAllAndNoArrows)
{
    ShownBar shown(3, 2);
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(shown.inView(index)) << index;
    EXPECT_FALSE(arrow(shown.bar, Qt::LeftArrow)->isVisible());
    EXPECT_FALSE(arrow(shown.bar, Qt::RightArrow)->isVisible());
    EXPECT_EQ(shown.bar.tabAt(shown.bar.tabRect(1).center()), 1);
}

// A hundred thousand tabs: the selected one, at either end or in the middle, is in view.
TEST(ManyTabsTest, TheSelectedTabIsInView)
{
    for (const int selected : {0, 1, 50'000, 99'998, 99'999}) {
        ShownBar shown(100'000, selected);
        EXPECT_TRUE(shown.inView(selected)) << selected;
        EXPECT_EQ(shown.bar.currentIndex(), selected);
        EXPECT_TRUE(arrow(shown.bar, Qt::LeftArrow)->isVisible());
        EXPECT_EQ(arrow(shown.bar, Qt::LeftArrow)->isEnabled(), shown.bar.firstShownTab() > 0) << selected;
        EXPECT_EQ(arrow(shown.bar, Qt::RightArrow)->isEnabled(), !shown.inView(99'999)) << selected;
    }
}

TEST(ManyTabsTest, ChoosingATabBringsItIntoViewAndTellsOfIt)
{
    ShownBar shown(100'000, 0);
    std::vector<int> told;
    QObject::connect(&shown.bar, &DocumentTabBar::currentChanged, [&](int index) { told.push_back(index); });
    shown.bar.setCurrentIndex(99'999);
    EXPECT_TRUE(shown.inView(99'999));
    EXPECT_FALSE(shown.inView(0));
    shown.bar.setCurrentIndex(99'999);
    shown.bar.setCurrentIndex(100'000);
    EXPECT_EQ(told, std::vector<int>{99'999}) << "only a change is told, and only of a tab that exists";

    // A click on a shown tab chooses it.
    const int clicked = shown.bar.firstShownTab();
    QTest::mouseClick(&shown.bar, Qt::LeftButton, {}, shown.bar.tabRect(clicked).center());
    EXPECT_EQ(shown.bar.currentIndex(), clicked);
    EXPECT_EQ(told.back(), clicked);
}

TEST(ManyTabsTest, ArrowsAndWheelMoveTheTabsInView)
{
    ShownBar shown(100'000, 0);
    EXPECT_EQ(shown.bar.firstShownTab(), 0);
    arrow(shown.bar, Qt::RightArrow)->click();
    EXPECT_EQ(shown.bar.firstShownTab(), 1);
    EXPECT_EQ(shown.bar.currentIndex(), 0) << "moving the tabs chooses none";
    arrow(shown.bar, Qt::LeftArrow)->click();
    EXPECT_EQ(shown.bar.firstShownTab(), 0);
    arrow(shown.bar, Qt::LeftArrow)->click();
    EXPECT_EQ(shown.bar.firstShownTab(), 0) << "there is nothing before the first tab";

    turnWheel(shown.bar, QPoint(0, -240));
    EXPECT_EQ(shown.bar.firstShownTab(), 2);

    // At the far end the last tab stays at the right edge.
    shown.bar.setCurrentIndex(99'999);
    const int first = shown.bar.firstShownTab();
    arrow(shown.bar, Qt::RightArrow)->click();
    EXPECT_EQ(shown.bar.firstShownTab(), first);
    EXPECT_FALSE(arrow(shown.bar, Qt::RightArrow)->isEnabled());
}

// A touchpad turns the wheel in small steps: they add up to whole tabs, and a turn the other way
// starts counting afresh.
TEST(ManyTabsTest, SmallWheelStepsAddUp)
{
    ShownBar shown(1'000, 0);
    for (int step = 1; step <= 7; ++step)
        turnWheel(shown.bar, QPoint(0, -15));
    EXPECT_EQ(shown.bar.firstShownTab(), 0) << "seven eighths of a step";
    turnWheel(shown.bar, QPoint(0, -15));
    EXPECT_EQ(shown.bar.firstShownTab(), 1);
    for (int step = 1; step <= 7; ++step)
        turnWheel(shown.bar, QPoint(-15, 0));
    turnWheel(shown.bar, QPoint(0, 15));
    EXPECT_EQ(shown.bar.firstShownTab(), 1) << "back by an eighth after seven eighths forward";
    for (int step = 1; step <= 7; ++step)
        turnWheel(shown.bar, QPoint(0, 15));
    EXPECT_EQ(shown.bar.firstShownTab(), 0);
}

// Only a title cut short shows as a tool tip, whole.
TEST(ManyTabsTest, ElidedTitleShowsWholeAsToolTip)
{
    const QString longTitle = QStringLiteral("Quarterly sales of the northern region, by product line and month");
    ShownBar shown(2, 0);
    shown.bar.setTitles({QStringLiteral("Short"), longTitle}, 0);
    const auto hover = [&](int index) {
        const QPoint point = shown.bar.tabRect(index).center();
        QHelpEvent help(QEvent::ToolTip, point, shown.bar.mapToGlobal(point));
        QCoreApplication::sendEvent(&shown.bar, &help);
    };
    hover(0);
    EXPECT_FALSE(QToolTip::isVisible());
    hover(1);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), longTitle);
    hover(0);
    EXPECT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000)) << "the tip of the whole title goes";
}

// To assistive tools the strip is a page tab list: a named tab for each table, made when asked
// for, then the named arrows.
TEST(ManyTabsTest, AssistiveToolsSeeATabListOfNamedTabs)
{
    ShownBar shown(100'000, 3);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&shown.bar);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->role(), QAccessible::PageTabList);
    ASSERT_GE(list->childCount(), 100'002);
    for (const int index : {0, 3, 99'999}) {
        QAccessibleInterface* tab = list->child(index);
        ASSERT_NE(tab, nullptr);
        EXPECT_EQ(tab->role(), QAccessible::PageTab);
        EXPECT_EQ(tab->text(QAccessible::Name), QStringLiteral("Table %1").arg(index + 1));
        EXPECT_EQ(tab->state().selected, index == 3) << index;
        EXPECT_EQ(tab->state().invisible, !shown.inView(index)) << index;
        EXPECT_EQ(tab->parent(), list);
        EXPECT_EQ(list->indexOfChild(tab), index);
        EXPECT_EQ(list->child(index), tab) << "asked again, the same tab";
    }
    const QRect third = shown.bar.tabRect(2);
    EXPECT_EQ(list->child(2)->rect(), QRect(shown.bar.mapToGlobal(third.topLeft()), third.size()));
    EXPECT_EQ(list->childAt(list->child(2)->rect().center().x(), list->child(2)->rect().center().y()), list->child(2));

    QStringList arrowNames;
    for (int index = 100'000; index < list->childCount(); ++index)
        if (list->child(index)->role() == QAccessible::Button)
            arrowNames << list->child(index)->text(QAccessible::Name);
    EXPECT_EQ(arrowNames, QStringList({"Scroll Tabs Left", "Scroll Tabs Right"}));

    // Pressing a tab chooses it, as a click does.
    std::vector<int> told;
    QObject::connect(&shown.bar, &DocumentTabBar::currentChanged, [&](int index) { told.push_back(index); });
    list->child(99'999)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(told, std::vector<int>{99'999});
    EXPECT_TRUE(list->child(99'999)->state().selected);
}

// A narrower window keeps the selected tab in view; a wider one fills the room with the tabs
// before it.
TEST(ManyTabsTest, ResizingKeepsTheSelectedTabInView)
{
    ShownBar shown(20, 19, 1600);
    for (const int width : {300, 900, 1600}) {
        shown.bar.resize(width, shown.bar.height());
        settle();
        EXPECT_TRUE(shown.inView(19)) << width;
        const int first = shown.bar.firstShownTab();
        if (first > 0)
            EXPECT_GT(shown.bar.tabRect(19).right() + 1 + shown.bar.tabSizeHint(first - 1).width(), shown.arrowsLeft())
                << width << ": the tab before the first shown one would not fit";
    }
}

// ---- renaming the table the user sees ----

// The rename editor shows over the whole of the tab, and has the keys.
void expectEditorOver(ManyTablesWindow& window, int tab)
{
    QLineEdit* editor = window.parts().tabBarController().renameEditor();
    ASSERT_NE(editor, nullptr);
    DocumentTabBar& bar = window.parts().tabBar();
    EXPECT_TRUE(editor->isVisible());
    EXPECT_TRUE(bar.showsWhole(tab)) << tab;
    EXPECT_TRUE(bar.tabRect(tab).contains(editor->geometry())) << "the editor is over tab " << tab;
    EXPECT_EQ(QApplication::focusWidget(), editor);
}

// Narrows the window to 700 pixels; the tab the arrows cut off.
int tabCutOffIn700PixelWindow(ManyTablesWindow& window)
{
    window.controller->window().resize(700, 480);
    settle();
    DocumentTabBar& bar = window.parts().tabBar();
    int cutOff = bar.firstShownTab();
    while (bar.showsWhole(cutOff))
        ++cutOff;
    return cutOff;
}

TEST(RenamingTabsTest, RenameTableBringsTheSelectedTabIntoViewFirst)
{
    ManyTablesWindow window;
    DocumentTabBar& bar = window.parts().tabBar();
    turnWheel(bar, QPoint(0, -120 * 20));
    ASSERT_FALSE(bar.showsWhole(0)) << "the wheel moved the selected tab out of view";

    window.parts().actions().renameTable->trigger();
    expectEditorOver(window, 0);
    window.typeCaption('q');
    EXPECT_EQ(window.caption(0), "q");
    EXPECT_EQ(window.caption(1), std::nullopt);
}

// The tab cut off by the arrows moves into view only after a double click would have come: the
// second click of a double click lands on the tab the first one chose.
TEST(RenamingTabsTest, DoubleClickOnACutOffTabRenamesThatTab)
{
    ManyTablesWindow window;
    DocumentTabBar& bar = window.parts().tabBar();
    const int cutOff = tabCutOffIn700PixelWindow(window);
    const QRect tab = bar.tabRect(cutOff);
    ASSERT_FALSE(tab.isEmpty()) << "a tab is partly shown at the arrows";
    const QPoint visiblePart((tab.left() + arrowsLeft(bar)) / 2, tab.center().y());

    QTest::mouseDClick(window.controller->window().windowHandle(), Qt::LeftButton, {}, window.inWindow(visiblePart));
    settle();
    EXPECT_EQ(window.store->state()->selectedTableIndex(), cutOff);
    expectEditorOver(window, cutOff);
    window.typeCaption('q');
    EXPECT_EQ(window.caption(cutOff), "q");
    EXPECT_EQ(window.caption(cutOff + 1), std::nullopt);
}

// A single click on the cut-off tab chooses it, and brings it into view once the time for a
// second click has passed.
TEST(RenamingTabsTest, ClickedCutOffTabComesIntoViewAfterTheDoubleClickTime)
{
    ManyTablesWindow window;
    DocumentTabBar& bar = window.parts().tabBar();
    const int cutOff = tabCutOffIn700PixelWindow(window);
    const int first = bar.firstShownTab();
    // A double-click time that a busy machine does not use up while the click is delivered; the
    // tabs can have moved only once it has passed.
    const int doubleClickInterval = QApplication::doubleClickInterval();
    QApplication::setDoubleClickInterval(2000);
    QElapsedTimer sinceClick;
    sinceClick.start();
    QTest::mouseClick(window.controller->window().windowHandle(), Qt::LeftButton, {}, window.inWindow(bar.tabRect(cutOff).topLeft() + QPoint(5, 5)));
    settle();
    const bool withinDoubleClickTime = sinceClick.elapsed() < QApplication::doubleClickInterval();
    const int firstShownAfterClick = bar.firstShownTab();
    QApplication::setDoubleClickInterval(doubleClickInterval);
    EXPECT_EQ(bar.currentIndex(), cutOff);
    if (withinDoubleClickTime)
        EXPECT_EQ(firstShownAfterClick, first) << "the tabs wait for a second click";
    EXPECT_TRUE(QTest::qWaitFor([&] { return bar.showsWhole(cutOff); }, 30000));
    EXPECT_EQ(window.parts().tabBarController().renameEditor(), nullptr);
}

struct RenameEndCase {
    const char* name;
    // Typed into the open rename editor, ending the rename.
    std::vector<Qt::Key> keys;
    std::optional<std::string> caption;
    // Then the window commits its open edits, as before a save.
    bool committedByTheWindow = false;
};

std::ostream& operator<<(std::ostream& out, const RenameEndCase& c) { return out << c.name; }

class RenameEndTest : public ::testing::TestWithParam<RenameEndCase> {};

// However a rename ends, the grid has the keyboard at once: the next arrow moves the selection.
TEST_P(RenameEndTest, TheGridHasTheKeyboardAfterwards)
{
    const RenameEndCase& c = GetParam();
    ManyTablesWindow window;
    window.parts().actions().renameTable->trigger();
    expectEditorOver(window, 0);
    for (const Qt::Key key : c.keys)
        window.type(key);
    if (c.committedByTheWindow)
        EXPECT_TRUE(window.controller->commitEditing());
    EXPECT_EQ(QApplication::focusWidget(), &window.parts().grid()) << "before any later turn";
    settle();
    EXPECT_EQ(window.parts().tabBarController().renameEditor(), nullptr);
    EXPECT_EQ(window.caption(0), c.caption);

    window.type(Qt::Key_Down);
    settle();
    EXPECT_EQ(selectedCell(window, 0), "(#1, #2)");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RenameEndTest,
    ::testing::Values(RenameEndCase{"escape", {Qt::Key_Q, Qt::Key_Escape}, std::nullopt},
                      RenameEndCase{"return_on_the_unchanged_title", {Qt::Key_Return}, std::nullopt},
                      RenameEndCase{"return_on_a_new_title", {Qt::Key_Q, Qt::Key_Return}, "q"},
                      RenameEndCase{"return_on_an_emptied_title", {Qt::Key_Backspace, Qt::Key_Return}, std::nullopt},
                      RenameEndCase{"window_commits_the_unchanged_title", {}, std::nullopt, true},
                      RenameEndCase{"window_commits_a_new_title", {Qt::Key_Q}, "q", true}));

struct ScrollWhileRenamingCase {
    const char* name;
    int renamed;
    // Moves the tabs while the editor is open.
    std::function<void(DocumentTabBar&)> scroll;
    bool editorStays;
};

std::ostream& operator<<(std::ostream& out, const ScrollWhileRenamingCase& c) { return out << c.name; }

class ScrollWhileRenamingTest : public ::testing::TestWithParam<ScrollWhileRenamingCase> {};

// The editor never stays over another tab: it moves with its own, or the rename ends as a click
// elsewhere ends it, keeping what was typed.
TEST_P(ScrollWhileRenamingTest, EditorMovesWithItsTabOrTheRenameEnds)
{
    const ScrollWhileRenamingCase& c = GetParam();
    ManyTablesWindow window;
    window.parts().tabBar().setCurrentIndex(c.renamed);
    settle();
    window.parts().actions().renameTable->trigger();
    expectEditorOver(window, c.renamed);
    window.type('q');
    const int firstBefore = window.parts().tabBar().firstShownTab();

    c.scroll(window.parts().tabBar());
    ASSERT_NE(window.parts().tabBar().firstShownTab(), firstBefore) << "the tabs moved";
    settle();

    if (c.editorStays) {
        expectEditorOver(window, c.renamed);
        window.type(Qt::Key_Return);
        settle();
    } else {
        EXPECT_EQ(window.parts().tabBarController().renameEditor(), nullptr);
        const QWidget* focus = QApplication::focusWidget();
        EXPECT_TRUE(!focus || focus->isVisible()) << "no hidden widget has the keys";
    }
    EXPECT_EQ(window.caption(c.renamed), "q");
    EXPECT_EQ(window.caption(c.renamed - 1), std::nullopt);
    EXPECT_EQ(window.caption(c.renamed + 1), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollWhileRenamingTest,
    ::testing::Values(ScrollWhileRenamingCase{"wheel_keeps_the_tab_in_view", 5, [](DocumentTabBar& bar) { turnWheel(bar, QPoint(0, -120)); },
                                              true},
                      ScrollWhileRenamingCase{"wheel_moves_the_tab_out", 5,
                                              [](DocumentTabBar& bar) { turnWheel(bar, QPoint(0, -120 * 8)); }, false},
                      ScrollWhileRenamingCase{"arrow_keeps_the_tab_in_view", 5,
                                              [](DocumentTabBar& bar) { QTest::mouseClick(arrow(bar, Qt::RightArrow), Qt::LeftButton); },
                                              true},
                      ScrollWhileRenamingCase{"arrow_moves_the_tab_out", 1,
                                              [](DocumentTabBar& bar) {
                                                  QTest::mouseClick(arrow(bar, Qt::RightArrow), Qt::LeftButton);
                                                  QTest::mouseClick(arrow(bar, Qt::RightArrow), Qt::LeftButton);
                                              },
                                              false}));

// The tab bar of a window paints the selected tab in the window's colour, the others not.
TEST(ManyTabsTest, PaintsTheSelectedTabApart)
{
    ShownBar shown(100'000, 77'777);
    const QImage image = shown.bar.grab().toImage();
    const QColor selected = tabstyle::tabColors(shown.bar.palette(), true).background;
    const QColor other = tabstyle::tabColors(shown.bar.palette(), false).background;
    const QPoint inSelected = shown.bar.tabRect(77'777).topLeft() + QPoint(2, 2);
    EXPECT_EQ(QColor(image.pixel(inSelected)), selected);
    const int neighbour = 77'777 > shown.bar.firstShownTab() ? 77'776 : 77'778;
    ASSERT_TRUE(shown.inView(neighbour));
    EXPECT_EQ(QColor(image.pixel(shown.bar.tabRect(neighbour).topLeft() + QPoint(2, 2))), other);
}

} // namespace
