#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "shell/MenuCommands.h"
#include "state/SelectionAction.h"
#include "window/SelectedTabMemory.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMainWindow>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

using URLSelection = DocumentFilesTest;

// Two tables whose every cell reads differently, so a wrong table, row or column shows.
const std::string twoTables = "| a | b |\n|---|---|\n| a1 | b1 |\n| a2 | b2 |\n\n"
                              "| c | d | e |\n|---|---|---|\n| c1 | d1 | e1 |\n| c2 | d2 | e2 |\n| c3 | d3 | e3 |\n";

// The selected table's position (-1 for a single table) and the text of its selected cell:
// "1: d3", "1: -" without a selected cell. An opened file has its first cell selected.
std::string selectedPlace(TableDocument& document)
{
    const auto state = document.store().state();
    const auto table = state->selectedTable();
    const auto selection = table ? table->selection() : std::nullopt;
    std::string cell = "-";
    if (selection) {
        const CellSelection& selected = selection->cellSelection;
        cell = selected.row() ? table->cellData(selected.columnSelection, *selected.row()).displayText() : "heading";
    }
    return std::to_string(state->selectedTableIndex().value_or(-1)) + ": " + cell;
}

// A long CSV file, long enough that its read on a worker lets the event loop turn.
std::string longCSV()
{
    std::string csv = "a,b\n";
    for (int row = 1; row <= 20000; ++row)
        csv += "a" + std::to_string(row) + ",b" + std::to_string(row) + "\n";
    return csv;
}

struct SelectionCase {
    std::string name;
    URLSchemeBasedSelection selection;
    std::string expected;

    friend void PrintTo(const SelectionCase& selectionCase, std::ostream* out) { *out << selectionCase.name; }
};

const auto none = std::nullopt;

const SelectionCase selectionCases[] = {
    {"nothing asked changes nothing", {none, none, none}, "0: a1"},
    {"a table alone selects that table", {1, none, none}, "1: c1"},
    {"table, row and column select that cell", {1, 2, 3}, "1: d3"},
    {"tables count from 0, rows and columns from 1", {0, 1, 1}, "0: a1"},
    {"a row alone is in column 1 of the first table", {none, none, 2}, "0: a2"},
    {"a column alone is in row 1", {none, 2, none}, "0: b1"},
    {"row and column below 1 count as 1", {1, -4, 0}, "1: c1"},
    {"a cell beyond the table is its last cell", {1, 99, 99}, "1: e3"},
    {"a table beyond the document selects nothing", {2, 2, 2}, "0: a1"},
    {"a table alone beyond the document selects nothing", {7, none, none}, "0: a1"},
};

class URLSelectionCases : public DocumentFilesTest, public testing::WithParamInterface<SelectionCase> {};

TEST_P(URLSelectionCases, AreAppliedOnceTheWindowShows)
{
    const fs::path path = file("notes.md", twoTables);
    documents().openDocumentSelecting(path.string(), GetParam().selection);
    ASSERT_EQ(documents().documents().size(), 1u);
    TableDocument& document = *documents().documents().front();
    settle();
    EXPECT_EQ(selectedPlace(document), GetParam().expected);
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_FALSE(document.isDocumentEdited());
}

INSTANTIATE_TEST_SUITE_P(Requests, URLSelectionCases, testing::ValuesIn(selectionCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(URLSelection, AFileOpenAlreadyGetsTheSelectionInItsOneWindow)
{
    const fs::path path = file("notes.md", twoTables);
    documents().openDocumentSelecting(path.string(), {0, 2, 2});
    settle();
    documents().openDocumentSelecting((folder() / "." / "notes.md").string(), {1, 1, 2});
    settle();
    ASSERT_EQ(documents().documents().size(), 1u);
    EXPECT_EQ(selectedPlace(*documents().documents().front()), "1: c2");
}

TEST_F(URLSelection, TheTableAskedForWinsOverTheRememberedTab)
{
    const fs::path path = file("notes.md", twoTables);
    SelectedTabMemory::remember(*settings, path, 1);
    documents().openDocumentSelecting(path.string(), {0, 2, 1});
    settle();
    settle();
    EXPECT_EQ(selectedPlace(*documents().documents().front()), "0: b1");
}

TEST_F(URLSelection, AFileReadOnAWorkerGetsTheSelectionWhenTheReadIsDone)
{
    backgroundReadBytes = 0;
    const fs::path path = file("long.csv", longCSV());
    bool openWhileRead = false;
    // Arrives while the first request's read is under way.
    QTimer::singleShot(0, [&] {
        openWhileRead = documents().isDocumentOpen(path);
        documents().openDocumentSelecting(path.string(), {0, 2, 15000});
    });
    documents().openDocumentSelecting(path.string(), {0, 1, 3});
    ASSERT_TRUE(readsEnded());
    EXPECT_TRUE(openWhileRead);
    ASSERT_EQ(documents().documents().size(), 1u);
    TableDocument& document = *documents().documents().front();
    EXPECT_EQ(document.store().state()->selectedTable()->tableSize(), TableSize(2, 20000));
    EXPECT_EQ(selectedPlace(document), "-1: b15000");
}

TEST_F(URLSelection, AFileForwardedDuringALongReadNeitherReentersTheDocumentNorIsLost)
{
    backgroundReadBytes = 0;
    const fs::path path = file("long.csv", longCSV());
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(document->isBusy()) << "the read goes on after the open command returned";
    // What a second start of the program forwards while the read runs.
    documents().openDocumentSelecting(path.string(), {0, 2, 15000});
    EXPECT_TRUE(document->isBusy()) << "the forwarded file was handled without waiting inside the read";
    EXPECT_EQ(documents().documents().size(), 1u);
    ASSERT_TRUE(readsEnded());
    settle();
    settle();
    EXPECT_EQ(document->store().state()->selectedTable()->tableSize(), TableSize(2, 20000));
    EXPECT_EQ(selectedPlace(*document), "-1: b15000");
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(URLSelection, AFailedReadOnAWorkerSelectsNothingAndLeavesNoDocument)
{
    backgroundReadBytes = 0;
    const fs::path path = file("broken.json", "[{\"a\": 1}, {\"a\": oops}]\n");
    QTimer::singleShot(0, [&] { documents().openDocumentSelecting(path.string(), {0, 1, 1}); });
    documents().openDocumentSelecting(path.string(), {0, 1, 2});
    ASSERT_TRUE(readsEnded());
    settle();
    ASSERT_TRUE(readsEnded());
    settle();
    EXPECT_TRUE(documents().documents().empty());
    EXPECT_FALSE(documents().isDocumentOpen(path));
}

// An edit left open when a URL selects another table goes into the table it was typed into.
TEST_F(URLSelection, AnOpenEditIsStoredInItsOwnTableBeforeAnotherIsSelected)
{
    for (const bool heading : {true, false}) {
        const fs::path path = file(heading ? "headings.md" : "cells.md", twoTables);
        documents().openDocumentSelecting(path.string(), {0, 2, heading ? 0 : 1});
        settle();
        TableDocument& document = *documents().documents().back();
        QWidget& window = documents().windowControllerOf(document).window();
        QApplication::setActiveWindow(&window);
        if (heading)
            document.store().dispatch(TableTargetingAction{
                SelectionAction::selectCell(CellSelection(Index(2), RowSelection::heading())), Locator{0}});
        ASSERT_NE(window.windowHandle(), nullptr);
        for (const char c : std::string("Zed"))
            QTest::keyClick(window.windowHandle(), c);
        documents().openDocumentSelecting(path.string(), {1, none, none});
        settle();
        settle();
        const DocumentState& state = *document.store().state();
        const Table first = state.document.targetTable(0)->table();
        if (heading)
            EXPECT_EQ(first.heading(Index(2)), ColumnHeading::text("Zed"));
        else
            EXPECT_EQ(first.cellData(Index(2), Index(1)), CellData::text("Zed"));
        const Table second = state.document.targetTable(1)->table();
        EXPECT_EQ(second.tableSize(), TableSize(3, 3));
        EXPECT_EQ(second.heading(Index(2)), ColumnHeading::text("d"));
        EXPECT_EQ(second.cellData(Index(2), Index(1)), CellData::text("d1"));
        EXPECT_EQ(selectedPlace(document), "1: c1");
    }
}

TEST_F(URLSelection, AFileIsOpenUnderAnyOfItsNames)
{
    const fs::path path = file("notes.md", twoTables);
    fs::create_directory(folder() / "sub");
    fs::create_symlink(path, folder() / "sub" / "link.md");
    fs::create_hard_link(path, folder() / "hard.md");
    const fs::path other = file("other.md", twoTables);
    EXPECT_FALSE(documents().isDocumentOpen(path));
    ASSERT_NE(documents().openDocument(path, ""), nullptr);
    EXPECT_TRUE(documents().isDocumentOpen(path));
    EXPECT_TRUE(documents().isDocumentOpen(folder() / "sub" / ".." / "notes.md"));
    EXPECT_TRUE(documents().isDocumentOpen(folder() / "sub" / "link.md"));
    EXPECT_TRUE(documents().isDocumentOpen(folder() / "hard.md"));
    EXPECT_FALSE(documents().isDocumentOpen(other));
    EXPECT_FALSE(documents().isDocumentOpen(folder() / "missing.md"));
}

// A dialog up on the window, opened on the second table, and what it did once answered.
struct DialogUpCase {
    const char* name;
    MenuItem command;
    // Typed into the dialog, which has the keyboard, before Return.
    QString typed;
    std::function<void(TableDocument&)> expectAnswerCarriedOut;
};

const DialogUpCase dialogUpCases[] = {
    {"resize dialog", MenuItem::resizeTable, QStringLiteral("2"),
     [](TableDocument& document) {
         const Document& tables = document.store().state()->document;
         EXPECT_EQ(tables.targetTable(1)->table().tableSize(), TableSize(2, 3)) << "the table it was opened for";
         EXPECT_EQ(tables.targetTable(0)->table().tableSize(), TableSize(2, 2)) << "the table the URL asked for";
     }},
    {"copy sheet", MenuItem::copyTableAsHTML, QString(),
     [](TableDocument&) {
         const QString copied = QApplication::clipboard()->text();
         EXPECT_TRUE(copied.contains(QStringLiteral("c1")) && !copied.contains(QStringLiteral("a1"))) << copied.toStdString();
     }},
};

class SelectionWhileADialogIsUp : public DocumentFilesTest, public testing::WithParamInterface<DialogUpCase> {};

// The dialog acts on the table it was opened for: the selection asked for meanwhile leaves the
// window as it is, and is made once the dialog has been answered.
TEST_P(SelectionWhileADialogIsUp, WaitsForItsAnswer)
{
    const DialogUpCase& c = GetParam();
    const fs::path path = file("notes.md", twoTables);
    documents().openDocumentSelecting(path.string(), {1, none, none});
    settle();
    TableDocument& document = *documents().documents().front();
    ASSERT_EQ(selectedPlace(document), "1: c1");
    QWidget& window = documents().windowControllerOf(document).window();
    QApplication::clipboard()->setText(QStringLiteral("before"));
    MenuCommands::of(static_cast<QMainWindow&>(window))->action(c.command)->trigger();
    QPointer<QDialog> dialog;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QDialog* shown : window.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
                if (shown->isVisible())
                    dialog = shown;
            return dialog && QGuiApplication::focusWindow() == dialog->windowHandle();
        },
        10'000));

    documents().openDocumentSelecting(path.string(), {0, 1, 1});
    settle();
    settle();
    EXPECT_EQ(selectedPlace(document), "1: c1") << "the table was switched under the dialog";
    ASSERT_TRUE(dialog && QGuiApplication::focusWindow() == dialog->windowHandle());
    if (!c.typed.isEmpty())
        QTest::keyClicks(QApplication::focusWidget(), c.typed);
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog || !dialog->isVisible(); }, 10'000));
    settle();
    settle();
    c.expectAnswerCarriedOut(document);
    EXPECT_EQ(selectedPlace(document), "0: a1") << "the selection asked for was not made once the dialog had gone";
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SelectionWhileADialogIsUp, testing::ValuesIn(dialogUpCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
