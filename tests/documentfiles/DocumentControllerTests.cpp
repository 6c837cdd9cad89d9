#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"
#include "files/ReadableFileSize.h"
#include "utilities/VisibleText.h"

#include <QMainWindow>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using DocumentController_ = DocumentFilesTest;

std::vector<std::string> displayNames(const DocumentController& controller)
{
    std::vector<std::string> names;
    for (const auto& document : controller.documents())
        names.push_back(document->displayName());
    return names;
}

TEST_F(DocumentController_, AFileOpenAlreadyIsNotOpenedTwice)
{
    const fs::path path = file("t.csv", "a\n1\n");
    TableDocument* first = documents().openDocument(path, "");
    ASSERT_NE(first, nullptr);
    TableDocument* second = documents().openDocument(folder() / "." / "t.csv", "");
    EXPECT_EQ(first, second);
    EXPECT_EQ(documents().documents().size(), 1u);
    EXPECT_EQ(first->documentType(), DocumentType::csv);
}

TEST_F(DocumentController_, AnswersForEachDocumentTheWindowItGaveIt)
{
    TableDocument* first = documents().openDocument(file("a.csv", "a\n1\n"), "");
    ASSERT_NE(first, nullptr);
    ASSERT_NE(documents().openDocument(file("b.csv", "b\n2\n"), ""), nullptr);
    EXPECT_TRUE(first->close());
    settle();
    ASSERT_NE(documents().openDocument(file("c.csv", "c\n3\n"), ""), nullptr);
    documents().newDocument();

    ASSERT_EQ(documents().documents().size(), 3u);
    for (const auto& document : documents().documents())
        EXPECT_EQ(&documents().windowControllerOf(*document).window(), document->windowForSheet())
            << document->displayName();
}

TEST_F(DocumentController_, UntitledDocumentsAreNumbered)
{
    documents().newDocument();
    documents().newDocument();
    documents().newDocument();
    EXPECT_EQ(displayNames(documents()), (std::vector<std::string>{"Untitled", "Untitled 2", "Untitled 3"}));
    documents().documents()[1]->close();
    settle();
    documents().newDocument();
    EXPECT_EQ(displayNames(documents()), (std::vector<std::string>{"Untitled", "Untitled 3", "Untitled 2"}));
}

TEST_F(DocumentController_, ANewDocumentHoldsOneEmptyCellAndNothingToUndo)
{
    AppSettings(settings).userDefaults().setValue(settingkeys::autoselectFirstCell, true);
    documents().newDocument();
    TableDocument& document = *documents().documents().back();
    const auto table = document.store().state()->selectedTable();
    ASSERT_TRUE(table);
    EXPECT_EQ(table->tableSize(), TableSize(1, 1));
    EXPECT_TRUE(table->cell(Index(1), Index(1)).selected);
    EXPECT_FALSE(document.undoManager().canUndo());
    EXPECT_FALSE(document.isDocumentEdited());
    EXPECT_EQ(document.windowForSheet()->windowTitle(), "Untitled[*]");
}

// Chosen in File > Open, or named by a start or a URL: a routine failure, told in a document
// alert with OK that says what to do - never the error alert with its report.
TEST_F(DocumentController_, WhatIsNoRegularFileIsToldInADocumentAlertAndOpensNoWindow)
{
    const fs::path fifo = folder() / "pipe.csv";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
    fs::create_directory(folder() / "folder.md");
    const std::string missing = "It doesn\u2019t exist or can\u2019t be read. Check its name and folder, and that you "
                                "may read it, then open it again.";
    const std::string notAFile = "It is not a regular file but a folder, a pipe or a device. Open a file instead.";
    const struct {
        fs::path path;
        std::string title;
        std::string detail;
    } cases[] = {
        {fifo, "The file \u201Cpipe.csv\u201D couldn\u2019t be opened.", notAFile},
        {folder() / "folder.md", "The file \u201Cfolder.md\u201D couldn\u2019t be opened.", notAFile},
        {folder() / "missing.md", "The file \u201Cmissing.md\u201D couldn\u2019t be opened.", missing},
        {"/dev/null", "The file \u201Cnull\u201D couldn\u2019t be opened.", notAFile},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        asks.alerts.clear();
        asks.filesToOpen = {ChosenFile{c.path, ""}};
        documents().showOpenDialog(nullptr);
        EXPECT_EQ(documents().openDocument(c.path, ""), nullptr);
        EXPECT_TRUE(documents().documents().empty());
        ASSERT_EQ(asks.alerts.size(), 2u) << "once from the dialog, once named";
        for (const DocumentAlert& alert : asks.alerts) {
            EXPECT_EQ(alert.messageText, c.title);
            EXPECT_EQ(alert.informativeText, c.detail);
            EXPECT_EQ(alert.buttons, std::vector<std::string>{"OK"});
            EXPECT_EQ(alert.escapeButton, std::optional<std::size_t>(0));
        }
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

TEST_F(DocumentController_, AFileThatDoesNotReadOpensNoWindow)
{
    const fs::path path = file("broken.json", "{not json");
    EXPECT_EQ(documents().openDocument(path, ""), nullptr);
    EXPECT_TRUE(documents().documents().empty());
    // A file that does not read is the user's to mend: said in a document alert, not reported.
    EXPECT_TRUE(alerts.alerts.empty());
    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText, "The file \u201Cbroken.json\u201D couldn\u2019t be opened.");
    EXPECT_EQ(asks.alerts[0].buttons, std::vector<std::string>{"OK"});
}

// A file larger than the computer's memory is refused before any of it is read, with a message
// that names it and says why, in each format. No test can make such a file: a test sets the
// limit low.
TEST_F(DocumentController_, AFileTooLargeForMemoryIsRefusedWithAMessageThatNamesIt)
{
    const std::string cells = std::string(60, 'x');
    const struct {
        const char* name;
        std::string contents;
    } cases[] = {
        {"big.csv", "heading\n" + cells + "\n"},
        {"big.md", "| heading |\n|---|\n| " + cells + " |\n"},
        {"big.json", "[{\"heading\": \"" + cells + "\"}]\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path path = file(c.name, c.contents);
        asks.alerts.clear();
        {
            const readablefilesize::LimitForTests limit(c.contents.size() - 1);
            EXPECT_EQ(documents().openDocument(path, ""), nullptr);
        }
        EXPECT_TRUE(documents().documents().empty());
        EXPECT_TRUE(alerts.alerts.empty()) << "a routine failure, not reported";
        ASSERT_EQ(asks.alerts.size(), 1u);
        EXPECT_EQ(asks.alerts[0].messageText, "The file \u201C" + std::string(c.name) + "\u201D couldn\u2019t be opened.");
        EXPECT_EQ(asks.alerts[0].informativeText,
                  "The file " + visibletext::shownPath(path) + " is too large to open: it holds "
                      + std::to_string(c.contents.size()) + " bytes, more than the " + std::to_string(c.contents.size() - 1)
                      + " bytes of memory this computer has.");
        // As large as the limit, it opens.
        const readablefilesize::LimitForTests limit(c.contents.size());
        TableDocument* opened = documents().openDocument(path, "");
        ASSERT_NE(opened, nullptr);
        EXPECT_TRUE(opened->close());
        settle();
    }
}

TEST_F(DocumentController_, TheTypeComesFromTheExtensionThenTheChosenFilterThenTheContentType)
{
    const fs::path textNamedCSV = file("data.txt", "a,b\n1,2\n");
    EXPECT_EQ(documents().openDocument(textNamedCSV, "public.csv")->documentType(), DocumentType::markdown);
    const fs::path unnamedCSV = file("rows", "a,b\n1,2\n");
    EXPECT_EQ(documents().openDocument(unnamedCSV, "public.csv")->documentType(), DocumentType::csv);
    const fs::path tsv = file("data.tsv", "a\tb\n1\t2\n");
    EXPECT_EQ(documents().openDocument(tsv, "")->documentType(), DocumentType::csv);
    const fs::path unnamed = file("README", "| a |\n|---|\n| 1 |\n");
    EXPECT_EQ(documents().openDocument(unnamed, "")->documentType(), DocumentType::markdown);
}

TEST_F(DocumentController_, TheOpenDialogOffersOneFilterPerReadableType)
{
    const fs::path path = file("t.csv", "a\n1\n");
    asks.filesToOpen = {ChosenFile{path, "public.csv"}};
    documents().showOpenDialog(nullptr);
    ASSERT_EQ(asks.offeredFilters.size(), 1u);
    std::vector<std::string> offered;
    for (const FileFilter& filter : asks.offeredFilters[0])
        offered.push_back(filter.typeName);
    EXPECT_EQ(offered, (std::vector<std::string>{"net.daringfireball.markdown", "public.csv", "public.json"}));
    EXPECT_EQ(documents().documents().size(), 1u);
}

struct CloseCase {
    const char* name;
    std::optional<std::size_t> answer;
    bool closes;
    bool written;
};

const CloseCase closeCases[] = {
    {"save", 0, true, true},
    {"don't save", 1, true, false},
    {"cancel", 2, false, false},
    {"escape", std::nullopt, false, false},
};

class ClosingAnEditedUntitledDocument : public DocumentFilesTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingAnEditedUntitledDocument, AsksSaveDontSaveOrCancel)
{
    documents().newDocument();
    TableDocument& document = *documents().documents().back();
    changeCell(document, 1, 1, "x");
    asks.answers = {GetParam().answer};
    asks.saveLocations = {ChosenFile{folder() / "kept.md", "net.daringfireball.markdown"}};
    document.close();
    settle();
    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText, "Do you want to save the changes made to the document \u201CUntitled\u201D?");
    EXPECT_EQ(asks.alerts[0].escapeButton, std::optional<std::size_t>(2));
    EXPECT_EQ(documents().documents().empty(), GetParam().closes);
    EXPECT_EQ(fs::exists(folder() / "kept.md"), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(Answers, ClosingAnEditedUntitledDocument, ::testing::ValuesIn(closeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(DocumentController_, ClosingAnEditedDocumentWithAFileSavesItInPlace)
{
    const fs::path path = file("t.csv", "a\n1\n");
    TableDocument* document = documents().openDocument(path, "");
    changeCell(*document, 1, 1, "2");
    EXPECT_TRUE(document->close());
    settle();
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_EQ(fileBytes(path), "a\n2\n");
    EXPECT_TRUE(documents().documents().empty());
}

TEST_F(DocumentController_, ClosingADocumentThatCannotBeSavedInPlaceAsks)
{
    const fs::path path = file("t.csv", windows1252File);
    TableDocument* document = documents().openDocument(path, "");
    changeCell(*document, 1, 1, checkMark);
    asks.answers = {2}; // Cancel
    EXPECT_FALSE(document->close());
    EXPECT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(documents().documents().size(), 1u);
    EXPECT_TRUE(document->isDocumentEdited());
    EXPECT_EQ(fileBytes(path), windows1252File);
}

TEST_F(DocumentController_, TheWindowTitleCarriesTheEditedMark)
{
    const fs::path path = file("Sales.csv", "a\n1\n");
    TableDocument* document = documents().openDocument(path, "");
    QWidget* window = document->windowForSheet();
    EXPECT_EQ(window->windowTitle(), "Sales.csv[*]");
    EXPECT_FALSE(window->isWindowModified());
    changeCell(*document, 1, 1, "2");
    EXPECT_TRUE(window->isWindowModified());
    document->undoManager().undo();
    EXPECT_FALSE(window->isWindowModified());
}

} // namespace
