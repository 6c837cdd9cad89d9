#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "window/CellLineEdit.h"
#include "window/GridView.h"
#include "window/InputRefusal.h"
#include "window/TableWindowParts.h"

#include <QLabel>
#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// Closing a window whose number cell's editor holds a text that does not read: the window and
// the editor stay with the note saying why, as on a tab switch, and nothing is asked or written
// first. Mended, the window closes and the file takes the number.
struct CloseCase {
    std::string name;
    bool editedBefore;
    // The Close key (Ctrl+W), or a quit's closing of every document.
    bool quits;
    std::string savedAfterMending;
};

const CloseCase closeCases[] = {
    {"close unedited", false, false, "[{\"n\":1,\"s\":\"a\"}]"},
    {"close with an edit elsewhere", true, false, "[{\"n\":1,\"s\":\"b\"}]"},
    {"quit with an edit elsewhere", true, true, "[{\"n\":1,\"s\":\"b\"}]"},
};

class CloseWithOpenEditor : public DocumentFilesTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseWithOpenEditor, KeepsTheWindowAndTheEditorWithItsNote)
{
    const CloseCase& c = GetParam();
    const std::string bytes = "[{\"n\":77,\"s\":\"a\"}]";
    const fs::path path = file("Typed.json", bytes);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(readsEnded());
    if (c.editedBefore)
        changeCell(*document, 2, 1, "b");
    auto* window = static_cast<QMainWindow*>(document->windowForSheet());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    GridView& grid = documents().windowControllerOf(*document).parts()->grid();
    // The first cell, n, is selected on opening.
    QTest::keyClick(window->windowHandle(), '1');
    QTest::keyClick(window->windowHandle(), '-');
    ASSERT_NE(grid.cellEditor(), nullptr);

    std::vector<bool> quitsEnded;
    auto close = [&] {
        if (c.quits)
            documents().closeAllDocuments([&quitsEnded](bool allClosed) { quitsEnded.push_back(allClosed); });
        else
            QTest::keySequence(window->windowHandle(), QKeySequence(QKeySequence::Close));
    };
    close();
    settle();
    EXPECT_EQ(quitsEnded, c.quits ? std::vector<bool>{false} : std::vector<bool>{}) << "the quit stops here";
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(documents().documents().size(), 1u);
    ASSERT_NE(grid.cellEditor(), nullptr);
    EXPECT_EQ(grid.cellEditor()->text(), "1-");
    EXPECT_EQ(window->focusWidget(), grid.cellEditor());
    const QLabel* note = shownRefusal(*window);
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), whyTheTextDoesNotRead(EditingConfiguration::integer, "1-"));
    EXPECT_TRUE(asks.alerts.empty()) << "nothing asked for a window that stays";
    EXPECT_EQ(fileBytes(path), bytes) << "nothing written for a window that stays";

    QTest::keyClick(window->windowHandle(), Qt::Key_Backspace);
    close();
    ASSERT_TRUE(QTest::qWaitFor([this] { return documents().documents().empty(); }, 10'000));
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_EQ(fileBytes(path), c.savedAfterMending);
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseWithOpenEditor, ::testing::ValuesIn(closeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
