#include "WindowTestSupport.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/TableWindowParts.h"
#include "window/WindowInteraction.h"

#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

struct EditedHeadingCase {
    const char* name;
    ColumnHeading previous;
    std::string text;
    std::optional<ColumnHeading> stored;
};
std::ostream& operator<<(std::ostream& out, const EditedHeadingCase& c) { return out << c.name; }

class EditedHeadingTest : public ::testing::TestWithParam<EditedHeadingCase> {};

TEST_P(EditedHeadingTest, StoresOnlyAChange)
{
    const EditedHeadingCase& c = GetParam();
    EXPECT_EQ(editedHeading(c.previous, c.text), c.stored);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EditedHeadingTest,
    ::testing::Values(EditedHeadingCase{"new_text", ColumnHeading::text("A"), "B", ColumnHeading::text("B")},
                      EditedHeadingCase{"same_text", ColumnHeading::text("A"), "A", std::nullopt},
                      EditedHeadingCase{"missing_heading_left_empty", ColumnHeading::none(), "", std::nullopt},
                      EditedHeadingCase{"missing_heading_given_text", ColumnHeading::none(), "A", ColumnHeading::text("A")},
                      EditedHeadingCase{"heading_emptied", ColumnHeading::text("A"), "", ColumnHeading::text("")},
                      EditedHeadingCase{"empty_heading_kept_empty", ColumnHeading::text(""), "", std::nullopt}));

struct HeadingWindow : WindowFixture {
    HeadingWindow()
        : WindowFixture(singleTableDocument(makeTable({"Name", std::nullopt}, {{CellData::text("a"), CellData::text("b")}})))
    {
        controller->showWindow();
        QApplication::setActiveWindow(&controller->window());
    }
    GridView& grid() const { return controller->parts()->grid(); }
    HeadingEditor& headings() const { return controller->interaction()->headingEditor(); }
    ColumnHeading heading(std::uint64_t column) const { return selectedTable().heading(Index(column)); }
    void selectHeading(std::uint64_t column)
    {
        store->dispatch(TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(column), RowSelection::heading())),
                                             std::nullopt});
    }
};

struct HeadingEditCase {
    const char* name;
    std::uint64_t column;
    QString typed; // replaces the editor's text
    Qt::Key key;
    ColumnHeading expected;
    bool undoable;
};
std::ostream& operator<<(std::ostream& out, const HeadingEditCase& c) { return out << c.name; }

class HeadingEditTest : public ::testing::TestWithParam<HeadingEditCase> {};

TEST_P(HeadingEditTest, EndsAsTheKeySays)
{
    const HeadingEditCase& c = GetParam();
    HeadingWindow window;
    window.headings().start(static_cast<int>(c.column) - 1);
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    editor->setText(c.typed);
    QTest::keyClick(editor, c.key);
    EXPECT_EQ(window.headings().editor(), nullptr);
    EXPECT_EQ(window.heading(c.column), c.expected);
    EXPECT_EQ(window.undo.canUndo(), c.undoable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeadingEditTest,
    ::testing::Values(HeadingEditCase{"rename", 1, "Title", Qt::Key_Return, ColumnHeading::text("Title"), true},
                      HeadingEditCase{"escape_keeps_the_heading", 1, "Title", Qt::Key_Escape, ColumnHeading::text("Name"), false},
                      HeadingEditCase{"unchanged_commit_changes_nothing", 1, "Name", Qt::Key_Return, ColumnHeading::text("Name"), false},
                      HeadingEditCase{"escape_on_a_missing_heading_leaves_it_missing", 2, "", Qt::Key_Escape,
                                      ColumnHeading::none(), false},
                      HeadingEditCase{"empty_commit_on_a_missing_heading_leaves_it_missing", 2, "", Qt::Key_Return,
                                      ColumnHeading::none(), false},
                      HeadingEditCase{"naming_a_missing_heading", 2, "Price", Qt::Key_Return, ColumnHeading::text("Price"), true}));

TEST(HeadingEditorTest, TypingOnASelectedHeadingStartsEditingWithTheCharacter)
{
    HeadingWindow window;
    window.selectHeading(1);
    QTest::keyClicks(&window.grid(), "Q");
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Q");
    QTest::keyClicks(editor, "ty");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(window.heading(1), ColumnHeading::text("Qty"));
}

TEST(HeadingEditorTest, DoubleClickOnTheHeaderEditsThatHeading)
{
    HeadingWindow window;
    QHeaderView* header = window.grid().horizontalHeader();
    QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(header->sectionViewportPosition(0) + 4, 4));
    QLineEdit* editor = window.headings().editor();
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->text(), "Name");
    EXPECT_EQ(editor->geometry().left(), header->sectionViewportPosition(0) + 2);
}

TEST(HeadingEditorTest, CommittingTheWindowsEditingStoresTheHeading)
{
    HeadingWindow window;
    window.headings().start(0);
    window.headings().editor()->setText("Label");
    window.controller->commitEditing();
    EXPECT_EQ(window.heading(1), ColumnHeading::text("Label"));
}

TEST(HeadingEditorTest, TheColumnFollowsTheTypedHeadingAfterTheKeystrokeAndShrinksBackAfterwards)
{
    HeadingWindow window;
    const int fitted = window.grid().columnWidth(0);
    window.headings().start(0);
    window.headings().editor()->setText(QString(60, QLatin1Char('W')));
    EXPECT_EQ(window.grid().columnWidth(0), fitted) << "the width follows on a later turn";
    QCoreApplication::processEvents();
    EXPECT_GT(window.grid().columnWidth(0), fitted);
    window.headings().cancel();
    QCoreApplication::processEvents();
    EXPECT_EQ(window.grid().columnWidth(0), fitted);
}

} // namespace
