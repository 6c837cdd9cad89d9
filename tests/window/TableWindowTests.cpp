#include "WindowTestSupport.h"
#include "window/AddTablePopup.h"
#include "window/CellLineEdit.h"
#include "window/ColumnSizing.h"
#include "window/DocumentTabBar.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/NoContentView.h"
#include "window/RowNumberColumn.h"
#include "window/TabBarController.h"
#include "window/TableWindowParts.h"
#include "window/WindowOwnCommands.h"

#include <QApplication>
#include <QHeaderView>
#include <QSignalSpy>
#include <QMainWindow>
#include <QToolBar>
#include <QToolButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Runs what the window deferred to the next turn of the event loop.
void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

Table sampleTable()
{
    return makeTable({"Name", "Amount", "Price", "Paid"},
                     {{CellData::text("Tea"), CellData::integer(3), CellData::real(2.5), CellData::boolean(true)},
                      {CellData::text("Rice"), CellData::integer(12), CellData::real(1.25), CellData::boolean(false)},
                      {CellData(), CellData(), CellData::null(), CellData()}});
}

struct EditingWindow : WindowFixture {
    EditingWindow() : WindowFixture(singleTableDocument(sampleTable())) { controller->showWindow(); }

    GridView& grid() const { return controller->parts()->grid(); }
    CellLineEdit* editor() const { return grid().cellEditor(); }
    // Selects the cell and types into it as a user does: the first character opens the editor.
    void typeInto(std::uint64_t column, std::uint64_t row, const QString& text)
    {
        select(column, row);
        QTest::keyClicks(&grid(), text.left(1));
        if (text.size() > 1 && editor())
            QTest::keyClicks(editor(), text.mid(1));
    }
    void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QTest::keyClick(editor() ? static_cast<QWidget*>(editor()) : &grid(), key, modifiers);
    }
    BeepCounter beeps;
};

TEST(TableWindowTest, WindowsAreNumberedInOrder)
{
    TableCellFontSizeController fontSize(std::make_shared<InMemorySettingsStore>());
    TableWindowController first(fontSize);
    TableWindowController second(fontSize);
    EXPECT_EQ(second.windowID().identifier, first.windowID().identifier + 1);
}

TEST(TableWindowTest, DelegateSetAfterTheWindowLoadedHearsOfItAtOnce)
{
    WindowFixture window(singleTableDocument(sampleTable()));
    EXPECT_EQ(window.loads, 1);
    window.controller->setDelegate(&window);
    EXPECT_EQ(window.loads, 2);
    window.store->unsubscribe(window.documentPresenter);
}

TEST(TableWindowTest, ClosingTheWindowTellsTheDelegate)
{
    WindowFixture window(singleTableDocument(sampleTable()));
    window.controller->showWindow();
    window.controller->window().close();
    EXPECT_EQ(window.closes, 1);
}

TEST(TableWindowTest, ThreeTablesShowThreeTabsAndTabCommandsWrapAround)
{
    WindowFixture window(markdownDocument({sampleTable(), sampleTable(), sampleTable()}, 2));
    window.controller->showWindow();
    DocumentTabBar& tabs = window.controller->parts()->tabBar();
    ASSERT_EQ(tabs.count(), 3);
    EXPECT_TRUE(tabs.isVisible());
    EXPECT_EQ(tabs.currentIndex(), 2);
    EXPECT_TRUE(window.controller->parts()->actions().showNextTab->isEnabled());
    window.controller->ownCommands()->showNextTab();
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 2) << "the choice is dispatched on the next turn";
    settle();
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 0);
    EXPECT_EQ(tabs.currentIndex(), 0);
    window.controller->ownCommands()->showPreviousTab();
    settle();
    EXPECT_EQ(window.store->state()->selectedTableIndex(), 2);
    EXPECT_FALSE(window.undo.canUndo());
}

TEST(TableWindowTest, AddTabButtonOffersASampleToCopy)
{
    WindowFixture window(markdownDocument({sampleTable(), sampleTable()}));
    window.controller->showWindow();
    TableWindowParts& parts = *window.controller->parts();
    EXPECT_TRUE(parts.addTabButton().isVisible());
    parts.addTabButton().click();
    EXPECT_TRUE(parts.addTablePopup().isVisible());
    const QString copied = parts.addTablePopup().clipboardText();
    EXPECT_TRUE(copied.startsWith("\n|"));
    EXPECT_TRUE(copied.endsWith("|\n\n"));
    parts.addTablePopup().hide();
}

TEST(TableWindowTest, SingleTableShowsNoTabsAndOffersNoTabCommands)
{
    WindowFixture window(singleTableDocument(sampleTable()));
    window.controller->showWindow();
    EXPECT_FALSE(window.controller->parts()->tabBar().isVisible());
    EXPECT_FALSE(window.controller->parts()->actions().showNextTab->isEnabled());
    EXPECT_FALSE(window.controller->parts()->actions().renameTable->isEnabled());
    window.controller->ownCommands()->startRenamingTable();
    EXPECT_EQ(window.controller->parts()->tabBarController().renameEditor(), nullptr);
}

struct RenameCase {
    const char* name;
    QString typed;
    Qt::Key key;
    std::optional<std::string> caption; // the second table's caption afterwards
    bool undoable;
};

std::ostream& operator<<(std::ostream& out, const RenameCase& c) { return out << c.name; }

class TabRenameTest : public ::testing::TestWithParam<RenameCase> {};

TEST_P(TabRenameTest, RenamingTheTabRenamesTheTable)
{
    const RenameCase& c = GetParam();
    WindowFixture window(markdownDocument({sampleTable(), captioned(sampleTable(), "Old")}, 1));
    window.controller->showWindow();
    window.controller->ownCommands()->startRenamingTable();
    QLineEdit* editor = window.controller->parts()->tabBarController().renameEditor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Old");
    editor->setText(c.typed);
    QTest::keyClick(editor, c.key);
    settle();
    EXPECT_EQ(window.controller->parts()->tabBarController().renameEditor(), nullptr);
    EXPECT_EQ(window.selectedTable().caption(), c.caption);
    EXPECT_EQ(window.undo.canUndo(), c.undoable);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabRenameTest,
                         ::testing::Values(RenameCase{"new_caption", "Sales", Qt::Key_Return, "Sales", true},
                                           RenameCase{"empty_text_removes_the_caption", "", Qt::Key_Return, std::nullopt, true},
                                           RenameCase{"escape_keeps_the_caption", "Sales", Qt::Key_Escape, "Old", false},
                                           RenameCase{"unchanged_text_changes_nothing", "Old", Qt::Key_Return, "Old", false},
                                           RenameCase{"ampersand_stays_as_typed", "R&D", Qt::Key_Return, "R&D", true}));

TEST(TableWindowTest, DocumentWithoutTablesShowsTheEmptyStateUntilATableArrives)
{
    WindowFixture window(noTableDocument());
    window.controller->showWindow();
    TableWindowParts& parts = *window.controller->parts();
    EXPECT_TRUE(parts.noContentView().isVisible());
    EXPECT_FALSE(parts.grid().isVisible());
    EXPECT_FALSE(parts.tabBar().isVisible());
    EXPECT_DOUBLE_EQ(parts.noContentView().contentOpacity(), 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return parts.noContentView().contentOpacity() == 1.0; }, 3000));
    EXPECT_EQ(parts.noContentView().clipboardText().front(), '\n');
    EXPECT_TRUE(parts.noContentView().clipboardText().endsWith("|\n\n"));

    window.store->dispatch(DocumentAction::Replace{singleTableDocument(sampleTable())});
    EXPECT_FALSE(parts.noContentView().isVisible());
    EXPECT_TRUE(parts.grid().isVisible());
}

TEST(TableWindowTest, FadeInDueAfterTheViewWasRemovedLeavesALaterShowingAlone)
{
    WindowFixture window(noTableDocument());
    window.controller->showWindow();
    NoContentView& view = window.controller->parts()->noContentView();
    view.remove();
    // The first showing's fade-in falls due 200 ms into the second showing, the second's own
    // fade-in 800 ms after that: between them the second showing must stay unfaded.
    QTest::qWait(NoContentView::fadeInDelayMilliseconds * 8 / 10);
    view.showOver(window.controller->parts()->content());
    QTest::qWait(NoContentView::fadeInDelayMilliseconds * 2 / 10 + NoContentView::fadeDurationMilliseconds);
    EXPECT_DOUBLE_EQ(view.contentOpacity(), 0) << "the first showing's fade-in came too early for the second";
}

TEST(TableWindowEditingTest, TypedValueIsOneChangeWithOneCellSignalAndUndoes)
{
    EditingWindow window;
    QSignalSpy changed(&window.grid().gridModel(), &QAbstractItemModel::dataChanged);
    QSignalSpy resets(&window.grid().gridModel(), &QAbstractItemModel::modelReset);
    window.typeInto(2, 2, "42");
    ASSERT_NE(window.editor(), nullptr);
    EXPECT_FALSE(window.undo.canUndo()) << "opening an editor changes nothing";
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.editor(), nullptr);
    EXPECT_EQ(window.cell(2, 2), CellData::integer(42));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(resets.count(), 0);
    window.undo.undo();
    EXPECT_EQ(window.cell(2, 2), CellData::integer(12));
    window.undo.redo();
    EXPECT_EQ(window.cell(2, 2), CellData::integer(42));
}

TEST(TableWindowEditingTest, EscapeLeavesNoTraceOnAnEmptyCell)
{
    EditingWindow window;
    window.select(2, 3);
    window.press(Qt::Key_F2);
    ASSERT_NE(window.editor(), nullptr);
    EXPECT_EQ(window.editor()->configuration(), EditingConfiguration::integer);
    QTest::keyClicks(window.editor(), "7");
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.editor(), nullptr);
    EXPECT_EQ(window.cell(2, 3), CellData::empty());
    EXPECT_FALSE(window.undo.canUndo());
    EXPECT_EQ(window.controller->window().focusWidget(), &window.grid());
}

TEST(TableWindowEditingTest, BlankTextOnAnEmptyCellStoresNothing)
{
    EditingWindow window;
    window.select(1, 3);
    window.press(Qt::Key_F2);
    QTest::keyClicks(window.editor(), "   ");
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.cell(1, 3), CellData::empty());
    EXPECT_FALSE(window.undo.canUndo());
}

TEST(TableWindowEditingTest, NullCellTakesTypedNumberOfItsColumnsKind)
{
    EditingWindow window;
    window.typeInto(3, 3, "4.75");
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.cell(3, 3), CellData::real(4.75));
}

TEST(TableWindowEditingTest, OverflowingNumberBeepsAndKeepsTheEditorOpen)
{
    EditingWindow window;
    window.typeInto(3, 1, "1e999");
    window.press(Qt::Key_Return);
    EXPECT_NE(window.editor(), nullptr);
    EXPECT_EQ(window.beeps.count, 1);
    EXPECT_EQ(window.cell(3, 1), CellData::real(2.5));
    QTest::keyClick(window.editor(), Qt::Key_Backspace);
    QTest::keyClick(window.editor(), Qt::Key_Backspace);
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.cell(3, 1), CellData::real(1e9));
}

TEST(TableWindowEditingTest, NegativeNumberAndExponentCanBeTyped)
{
    EditingWindow window;
    window.typeInto(2, 1, "-17");
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.cell(2, 1), CellData::integer(-17));
    window.typeInto(3, 2, "-1.5e2");
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.cell(3, 2), CellData::real(-150));
    EXPECT_EQ(window.beeps.count, 0);
}

TEST(TableWindowEditingTest, LetterTypedIntoANumberIsRefusedAsTypedAndAMixedInsertionAsAWhole)
{
    EditingWindow window;
    window.typeInto(2, 1, "5x6");
    EXPECT_EQ(window.editor()->text(), "56");
    EXPECT_EQ(window.beeps.count, 1);
    window.editor()->selectAll();
    window.editor()->insert("1,5");
    EXPECT_EQ(window.editor()->text(), "56") << "nothing of a refused insertion goes in";
    EXPECT_EQ(window.beeps.count, 2);
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.editor(), nullptr);
    EXPECT_EQ(window.beeps.count, 2);
    EXPECT_EQ(window.cell(2, 1), CellData::integer(56));
}

TEST(TableWindowEditingTest, BooleanToggleIsOneChange)
{
    EditingWindow window;
    window.select(4, 1);
    window.press(Qt::Key_F2);
    EXPECT_EQ(window.cell(4, 1), CellData::boolean(false));
    window.select(4, 3);
    window.press(Qt::Key_Space);
    EXPECT_EQ(window.cell(4, 3), CellData::boolean(true));
    window.undo.undo();
    EXPECT_EQ(window.cell(4, 3), CellData::empty()) << "one undo takes the toggle of an empty cell back";
    QTest::keyClicks(&window.grid(), "a");
    EXPECT_EQ(window.beeps.count, 1);
}

TEST(TableWindowEditingTest, LongTextIsNeverCut)
{
    EditingWindow window;
    window.select(1, 1);
    window.press(Qt::Key_F2);
    const QString text(40000, QChar('y'));
    window.editor()->setText(text);
    window.press(Qt::Key_Return);
    EXPECT_EQ(window.cell(1, 1), CellData::text(text.toStdString()));
}

TEST(TableWindowEditingTest, CommitEditingStoresTheOpenEditSoASaveSeesIt)
{
    EditingWindow window;
    window.typeInto(1, 2, "Oats");
    // What saving does before it reads the state: the store has the edit at once.
    window.controller->commitEditing();
    EXPECT_EQ(window.cell(1, 2), CellData::text("Oats"));
}

TEST(TableWindowEditingTest, TypingWidensTheColumnAndEscapeShrinksItBack)
{
    EditingWindow window;
    const int before = window.grid().columnWidth(0);
    window.typeInto(1, 1, "A much longer text than any cell");
    EXPECT_GT(window.grid().columnWidth(0), before);
    window.press(Qt::Key_Escape);
    EXPECT_EQ(window.grid().columnWidth(0), before);
}

TEST(TableWindowTest, TextSizeCommandsStepByHalfAPointAndBeepBeyondTheBounds)
{
    EditingWindow window;
    ASSERT_TRUE(window.fontSize.setPointSize(13));
    for (int step = 0; step < 3; ++step)
        window.controller->ownCommands()->increaseTextSize();
    EXPECT_DOUBLE_EQ(window.fontSize.pointSize(), 14.5);
    EXPECT_EQ(window.grid().verticalHeader()->defaultSectionSize(), window.fontSize.rowHeight());
    ASSERT_TRUE(window.fontSize.setPointSize(TableCellFontSizeController::maximumPointSize));
    window.controller->ownCommands()->increaseTextSize();
    EXPECT_EQ(window.beeps.count, 1);
    EXPECT_DOUBLE_EQ(window.fontSize.pointSize(), TableCellFontSizeController::maximumPointSize);
}

// The desktop's font decides how wide the toolbar's labels are: the window's first width shows
// every button, with no overflow mark.
class ToolbarFitTest : public ::testing::TestWithParam<double> {};

TEST_P(ToolbarFitTest, TheFirstWindowWidthShowsEveryButton)
{
    const QFont font = QApplication::font();
    QFont desktopFont = font;
    desktopFont.setPointSizeF(GetParam());
    QApplication::setFont(desktopFont);
    {
        WindowFixture window(singleTableDocument(sampleTable()));
        QMainWindow& shown = window.controller->window();
        auto* toolbar = shown.findChild<QToolBar*>(QStringLiteral("windowToolbar"));
        ASSERT_NE(toolbar, nullptr);
        window.controller->showWindow();
        settle();
        auto* overflow = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        ASSERT_NE(overflow, nullptr);
        EXPECT_FALSE(overflow->isVisible()) << "window " << shown.width() << " px, toolbar wants " << toolbar->sizeHint().width();
        for (QAction* action : toolbar->actions())
            if (QWidget* button = toolbar->widgetForAction(action); button && !action->isSeparator())
                EXPECT_TRUE(button->isVisible() && toolbar->rect().contains(button->geometry()))
                    << action->iconText().toStdString();
    }
    QApplication::setFont(font);
}

INSTANTIATE_TEST_SUITE_P(PointSizes, ToolbarFitTest, ::testing::Values(9.0, 10.0, 12.0, 14.0),
                         [](const auto& info) { return "points_" + std::to_string(static_cast<int>(info.param)); });

TEST(TableWindowTest, RowNumbersFollowTheToggle)
{
    EditingWindow window;
    EXPECT_FALSE(window.grid().verticalHeader()->isVisible());
    window.controller->rowNumbers()->toggle();
    EXPECT_TRUE(window.grid().verticalHeader()->isVisible());
}

} // namespace
