#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include <QProgressDialog>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <optional>

namespace {

namespace fs = std::filesystem;

// Every write goes to a worker: whatever size, its end comes on a later turn of the event loop.
class BackgroundSaving : public DocumentFilesTest {
protected:
    BackgroundSaving() { backgroundWriteCells = 0; }

    // Runs the event loop until the save has said whether it wrote.
    static bool ended(const std::optional<bool>& written)
    {
        return QTest::qWaitFor([&] { return written.has_value(); }, 60'000);
    }
    bool allClosed()
    {
        return QTest::qWaitFor([this] { return documents().documents().empty(); }, 60'000);
    }
    static std::string selectedCellText(TableDocument& document)
    {
        const auto table = document.store().state()->selectedTable();
        const auto selection = table->selection();
        if (!selection || !selection->cellSelection.row())
            return "-";
        return table->cellData(selection->cellSelection.columnSelection, *selection->cellSelection.row()).displayText();
    }

    const std::string stock = "item,qty\npens,3\nink,5\n";
};

TEST_F(BackgroundSaving, EndsThroughItsContinuationAndEditsMadeMeanwhileStayEdits)
{
    const fs::path path = file("stock.csv", stock);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 2, 1, "4");
    settle();
    std::optional<bool> written;
    document->save([&](bool wrote) { written = wrote; });
    EXPECT_FALSE(written.value_or(false));
    ASSERT_TRUE(document->isBusy());
    // In the same event and after it: edits that the write does not hold. (The event loop is
    // not run till the checks below, so the write is still under way; each edit's undo group is
    // closed as the end of its event would.)
    changeCell(*document, 2, 2, "6");
    document->undoManager().endEventGroup();
    changeCell(*document, 1, 2, "ink!");
    document->undoManager().endEventGroup();
    // Neither a save nor the autosave starts a second write meanwhile.
    std::optional<bool> second;
    document->save([&](bool wrote) { second = wrote; });
    EXPECT_EQ(second, false);
    EXPECT_FALSE(autosavedAtOnce(*document));
    const std::string meanwhile = fileBytes(path);
    EXPECT_TRUE(meanwhile == stock || meanwhile == "item,qty\npens,4\nink,5\n") << "the worker may have written already";

    ASSERT_TRUE(ended(written));
    EXPECT_TRUE(*written);
    EXPECT_FALSE(document->isBusy());
    EXPECT_EQ(fileBytes(path), "item,qty\npens,4\nink,5\n");
    EXPECT_TRUE(document->isDocumentEdited()) << "the edits made during the write are not in the file";
    EXPECT_TRUE(document->autosaveScheduled()) << "the autosave held back comes after the quiet spell";
    document->undoManager().undo();
    EXPECT_TRUE(document->isDocumentEdited());
    document->undoManager().undo();
    EXPECT_FALSE(document->isDocumentEdited()) << "back at what was written";

    document->undoManager().redo();
    document->undoManager().redo();
    EXPECT_TRUE(autosavedAtOnce(*document) || document->isBusy());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isBusy(); }, 60'000));
    EXPECT_EQ(fileBytes(path), "item,qty\npens,4\nink!,6\n");
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(BackgroundSaving, AFailureIsShownOnceAndNotAgainByTheAutosave)
{
    fs::create_directory(folder() / "gone");
    const fs::path path = folder() / "gone" / "sales.csv";
    writeBytes(path, stock);
    auto document = openedDocument(path, "public.csv");
    fs::remove_all(folder() / "gone");
    changeCell(*document, 2, 1, "4");
    settle();
    std::optional<bool> written;
    document->save([&](bool wrote) { written = wrote; });
    EXPECT_TRUE(asks.alerts.empty()) << "the failure is not known yet";
    ASSERT_TRUE(ended(written));
    EXPECT_FALSE(*written);
    ASSERT_EQ(asks.titles(), std::vector<std::string>{"The document \u201Csales.csv\u201D couldn\u2019t be saved."});
    EXPECT_TRUE(document->isDocumentEdited());
    document->autosave();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isBusy(); }, 60'000));
    EXPECT_EQ(asks.alerts.size(), 1u);
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(BackgroundSaving, SaveAsAdoptsTheNewFileOnceWritten)
{
    auto document = openedDocument(file("stock.csv", stock), "public.csv");
    changeCell(*document, 2, 1, "4");
    settle();
    asks.saveLocations = {ChosenFile{folder() / "copy.tsv", "public.csv"}};
    std::optional<bool> written;
    document->saveAs([&](bool wrote) { written = wrote; });
    EXPECT_FALSE(written.value_or(false));
    EXPECT_EQ(document->fileURL(), folder() / "stock.csv") << "the file is the old one until written";
    ASSERT_TRUE(ended(written));
    EXPECT_TRUE(*written);
    EXPECT_EQ(document->fileURL(), folder() / "copy.tsv");
    EXPECT_EQ(fileBytes(folder() / "copy.tsv"), "item\tqty\npens\t4\nink\t5\n");
    EXPECT_FALSE(document->isDocumentEdited());
}

// Files forwarded by a second start of the program are handled while the write runs, on the
// main event loop, never inside the save.
TEST_F(BackgroundSaving, AFileForwardedDuringTheWriteNeitherReentersTheSaveNorIsLost)
{
    const fs::path path = file("stock.csv", stock);
    const fs::path other = file("other.csv", "x\n1\n");
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    changeCell(*document, 2, 1, "4");
    settle();
    bool insideSave = false;
    std::optional<bool> forwardedInsideSave;
    std::optional<bool> forwardedWhileWriting;
    QTimer::singleShot(0, [&] {
        forwardedInsideSave = insideSave;
        forwardedWhileWriting = document->isBusy();
        documents().openDocumentSelecting(path.string(), {0, 1, 2});
        documents().openDocumentSelecting(other.string(), {0, 1, 1});
    });
    std::optional<bool> written;
    insideSave = true;
    document->save([&](bool wrote) { written = wrote; });
    insideSave = false;
    ASSERT_TRUE(ended(written));
    settle();
    settle();
    EXPECT_EQ(forwardedInsideSave, false);
    EXPECT_EQ(forwardedWhileWriting, true);
    EXPECT_TRUE(*written);
    EXPECT_EQ(fileBytes(path), "item,qty\npens,4\nink,5\n");
    ASSERT_EQ(documents().documents().size(), 2u);
    EXPECT_EQ(selectedCellText(*document), "ink");
    EXPECT_FALSE(document->isDocumentEdited()) << "a selection is no edit";
    EXPECT_NE(documents().documentForFile(other), nullptr);
    EXPECT_TRUE(alerts.alerts.empty());
}

// Closing an untitled document: "Save" in the question, a place chosen, and the window goes once
// the new file has been written on the worker.
TEST_F(BackgroundSaving, TheCloseQuestionsSaveClosesTheWindowOnceWritten)
{
    documents().newDocument();
    ASSERT_EQ(documents().documents().size(), 1u);
    TableDocument& document = *documents().documents().front();
    changeCell(document, 1, 1, "x");
    settle();
    asks.answers = {0}; // "Save"
    asks.saveLocations = {ChosenFile{folder() / "new.md", "net.daringfireball.markdown"}};
    EXPECT_FALSE(document.close());
    ASSERT_TRUE(document.isBusy());
    EXPECT_TRUE(document.windowForSheet()->isVisible());
    ASSERT_TRUE(allClosed());
    EXPECT_EQ(asks.alerts.size(), 1u);
    EXPECT_NE(fileBytes(folder() / "new.md").find("x"), std::string::npos);
    EXPECT_TRUE(alerts.alerts.empty());
}

// Closing or quitting while a file is written: the window stays until the write has ended,
// then closes without a question, every edit in the file.
struct CloseCase {
    std::string name;
    bool saveFirst;     // Ctrl+S, then the close; else the close's own autosave writes
    bool editMeanwhile; // an edit after the save began, which the close saves too
    bool quit;          // every window closed, as Quit does; else this window's Close

    friend void PrintTo(const CloseCase& closeCase, std::ostream* out) { *out << closeCase.name; }
};

const CloseCase closeCases[] = {
    {"close during a save", true, false, false},
    {"quit during a save", true, false, true},
    {"close writes on a worker first", false, false, false},
    {"quit during a save with an edit made meanwhile", true, true, true},
};

class CloseDuringAWrite : public BackgroundSaving, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(CloseDuringAWrite, WaitsForTheWriteBeforeTheDocumentGoes)
{
    const CloseCase& c = GetParam();
    const fs::path path = file("stock.csv", stock);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    changeCell(*document, 2, 1, "4");
    settle();
    if (c.saveFirst) {
        document->save();
        ASSERT_TRUE(document->isBusy());
    }
    if (c.editMeanwhile)
        changeCell(*document, 2, 2, "6");
    QPointer<QWidget> window = document->windowForSheet();
    if (c.quit)
        QApplication::closeAllWindows();
    else
        EXPECT_FALSE(document->close());
    ASSERT_TRUE(document->isBusy());
    EXPECT_TRUE(window && window->isVisible()) << "the window stays while its file is written";
    EXPECT_EQ(documents().documents().size(), 1u);
    ASSERT_TRUE(allClosed());
    EXPECT_EQ(fileBytes(path), c.editMeanwhile ? "item,qty\npens,4\nink,6\n" : "item,qty\npens,4\nink,5\n");
    EXPECT_TRUE(asks.alerts.empty()) << "nothing asked: every edit was saved";
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseDuringAWrite, ::testing::ValuesIn(closeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// The window closed while its file is written: the close waits for the write, and carries it
// out once the file is written - asking, as any close does, when the write failed.
struct CloseDuringSaveCase {
    const char* name;
    bool writeFails;
};

class CloseDuringSave : public BackgroundSaving, public ::testing::WithParamInterface<CloseDuringSaveCase> {};

TEST_P(CloseDuringSave, ClosesOnceTheSaveHasEndedWellOrAsks)
{
    fs::create_directory(folder() / "kept");
    const fs::path path = folder() / "kept" / "stock.csv";
    writeBytes(path, stock);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    changeCell(*document, 2, 1, "4");
    settle();
    if (GetParam().writeFails)
        fs::remove_all(folder() / "kept");
    asks.answers = {std::nullopt, 1}; // OK on the failure, then Don't Save
    std::optional<bool> written;
    document->save([&](bool wrote) { written = wrote; });
    ASSERT_TRUE(document->isBusy());
    // As the window's Close key on the save's dialog does.
    auto* dialog = document->windowForSheet()->findChild<QProgressDialog*>();
    ASSERT_NE(dialog, nullptr);
    pressCloseKeyOn(*dialog);
    EXPECT_EQ(documents().documents().size(), 1u) << "the file is being written";
    EXPECT_TRUE(document->isClosePending());
    ASSERT_TRUE(allClosed());
    EXPECT_EQ(*written, !GetParam().writeFails);
    if (GetParam().writeFails) {
        EXPECT_EQ(asks.titles(), (std::vector<std::string>{"The document \u201Cstock.csv\u201D couldn\u2019t be saved.",
                                                          "Do you want to save the changes made to the document \u201Cstock.csv\u201D?"}));
    } else {
        EXPECT_TRUE(asks.alerts.empty());
        EXPECT_EQ(fileBytes(path), "item,qty\npens,4\nink,5\n");
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CloseDuringSave,
                         ::testing::Values(CloseDuringSaveCase{"written", false}, CloseDuringSaveCase{"failed", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
