#include "DocumentFilesTestSupport.h"
#include "WideJSON.h"
#include "TestCaseNames.h"

#include <QPointer>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

// What the document does with each operation asked of it while it compares the file's contents
// with the version known, and while the window catches up with a file just read: the two
// activities that the close tests (WindowCloseTests) do not go through.

namespace {

// A document of t.csv whose permissions alone changed on disk: the stamp cannot tell, so the
// check compares the contents on a worker - and finds no change. The event loop is not run
// until the operation has been asked for, so the comparison is still under way then.
class WhileComparing : public DocumentFilesTest {
protected:
    TableDocument* documentComparing()
    {
        path = file("t.csv", "a\n1\n");
        TableDocument* document = documents().openDocument(path, "");
        settle();
        ::chmod(path.c_str(), 0600);
        ::chmod(path.c_str(), 0644);
        document->checkFileOnDisk();
        return document;
    }
    fs::path path;
};

struct ComparingCase {
    const char* name;
    // Asks for the operation; the document has an edit first where `edited`.
    std::function<void(TableDocument&)> ask;
    bool edited;
    // What follows: the file holds the edit; the document has closed; the comparison went on
    // (the operation was dropped); the document's alert shows. Where the operation interrupts
    // the comparison, it runs at once.
    bool written;
    bool closes;
    bool stillComparing;
    std::size_t alerts;
};

class OperationWhileComparing : public WhileComparing, public ::testing::WithParamInterface<ComparingCase> {};

TEST_P(OperationWhileComparing, InterruptsTheComparisonOrIsDropped)
{
    const ComparingCase& c = GetParam();
    TableDocument* document = documentComparing();
    ASSERT_TRUE(document->isComparingContents());
    if (c.edited)
        changeCell(*document, 1, 1, "edited");
    QPointer<TableDocument> alive = document;
    c.ask(*document);
    if (c.stillComparing)
        EXPECT_TRUE(document->isComparingContents()) << "the check was not dropped";
    // What the operation began has ended, at once or on a worker; a comparison set aside starts
    // over meanwhile, and finds no change either.
    EXPECT_EQ(asks.alerts.size(), c.alerts) << ::testing::PrintToString(asks.titles());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !alive || alive->activity() == TableDocument::Activity::idle; }, 60'000));
    EXPECT_EQ(fileBytes(path), c.written ? "a\nedited\n" : "a\n1\n");
    EXPECT_EQ(documents().documents().empty(), c.closes);
    EXPECT_EQ(asks.alerts.size(), c.alerts) << "asked about the permissions";
    EXPECT_TRUE(alerts.alerts.empty());
}

const ComparingCase comparingCases[] = {
    {"a save", [](TableDocument& document) { document.save(); }, true, true, false, false, 0},
    {"an autosave", [](TableDocument& document) { document.autosave(); }, true, true, false, false, 0},
    {"a close", [](TableDocument& document) { document.close(); }, false, false, true, false, 0},
    {"another check", [](TableDocument& document) { document.checkFileOnDisk(); }, false, false, false, true, 0},
    // An export over the document's own file is refused with an alert.
    {"an alert", [](TableDocument& document) { document.exportTo(ChosenFile{*document.fileURL(), "public.csv"}); },
     false, false, false, false, 1},
};

INSTANTIATE_TEST_SUITE_P(Operations, OperationWhileComparing, ::testing::ValuesIn(comparingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A JSON file of one object with very many keys, read on a worker: once read, its columns are
// measured behind the opening dialog - the document catches up. A save is refused, an autosave
// dropped (there is nothing to write), a check of the file waits for the open, a close gives the
// open up.
TEST_F(DocumentFilesTest, OperationsWhileTheWindowCatchesUpAfterARead)
{
    backgroundReadBytes = 0;
    constexpr int columns = 100'000;
    const std::string json = oneObjectOfManyKeys(columns);
    const fs::path path = file("k.json", json);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isBusy(); }, 120'000));
    ASSERT_EQ(document->activity(), TableDocument::Activity::catchingUp);
    EXPECT_FALSE(savedAtOnce(*document)) << "a save while catching up";
    EXPECT_TRUE(autosavedAtOnce(*document)) << "nothing to autosave";
    document->checkFileOnDisk();
    EXPECT_EQ(document->activity(), TableDocument::Activity::catchingUp) << "the check did not wait";
    QPointer<TableDocument> alive = document;
    document->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alive; }, 60'000)) << "the close did not give the open up";
    EXPECT_EQ(fileBytes(path), json);
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_TRUE(alerts.alerts.empty());
}

} // namespace
