#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "documents/FileError.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

std::string utf16le(const std::string& ascii)
{
    std::string bytes = "\xFF\xFE";
    for (char c : ascii)
        bytes += std::string{c, '\0'};
    return bytes;
}

// A file opened, edited in one cell (or not at all) and saved in place.
struct SaveCase {
    const char* name;
    const char* fileName;
    std::string typeName;
    std::string bytes;
    // Cell (1, 1) of the body is given this text; none saves without an edit.
    std::optional<std::string> newFirstCell;
    std::string expected;
};

const SaveCase saveCases[] = {
    {"markdown unchanged", "t.md", "net.daringfireball.markdown", "# Stock\n\n| a | b |\n|---|---|\n| 1 | 2 |\n", {},
     "# Stock\n\n| a | b |\n|---|---|\n| 1 | 2 |\n"},
    {"markdown with CR LF unchanged", "t.md", "net.daringfireball.markdown", "| a | b |\r\n|---|---|\r\n| 1 | 2 |\r\n",
     {}, "| a | b |\r\n|---|---|\r\n| 1 | 2 |\r\n"},
    {"csv with CR LF unchanged", "t.csv", "public.csv", "name,qty\r\nPens,3\r\n", {}, "name,qty\r\nPens,3\r\n"},
    {"csv with CR LF, one cell edited", "t.csv", "public.csv", "name,qty\r\nPens,3\r\nInk,4\r\n", "Pins",
     "name,qty\r\nPins,3\r\nInk,4\r\n"},
    {"semicolons without a last line end, one cell edited", "t.csv", "public.csv", "a;b\n1;2", "9", "a;b\n9;2"},
    {"utf-16 with byte-order mark unchanged", "t.csv", "public.csv", utf16le("a,b\r\n1,2\r\n"), {},
     utf16le("a,b\r\n1,2\r\n")},
    {"utf-16 with byte-order mark, one cell edited", "t.csv", "public.csv", utf16le("a,b\r\n1,2\r\n"), "7",
     utf16le("a,b\r\n7,2\r\n")},
    {"windows-1252 unchanged", "t.csv", "public.csv", "name\r\ncaf\xE9\r\n", {}, "name\r\ncaf\xE9\r\n"},
    {"windows-1252, one cell edited", "t.csv", "public.csv", "name\r\ncaf\xE9\r\n", "th\xC3\xA9", "name\r\nth\xE9\r\n"},
    {"pretty json unchanged", "t.json", "public.json", "[\n  {\n    \"a\": 1\n  }\n]\n", {}, "[\n  {\n    \"a\": 1\n  }\n]\n"},
    {"compact json, one cell edited", "t.json", "public.json", "[{\"a\":\"x\",\"b\":2}]", "y", "[{\"a\":\"y\",\"b\":2}]"},
};

class SaveInPlace : public DocumentFilesTest, public ::testing::WithParamInterface<SaveCase> {};

TEST_P(SaveInPlace, KeepsEveryByteButTheEditedCells)
{
    const SaveCase& c = GetParam();
    const fs::path path = file(c.fileName, c.bytes);
    auto document = openedDocument(path, c.typeName);
    if (c.newFirstCell) {
        changeCell(*document, 1, 1, *c.newFirstCell);
        settle();
        EXPECT_TRUE(document->isDocumentEdited());
    }
    ASSERT_TRUE(savedAtOnce(*document));
    EXPECT_EQ(fileBytes(path), c.expected);
    EXPECT_FALSE(document->isDocumentEdited());
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_EQ(folderEntries(folder()), std::vector<std::string>{c.fileName});
}

INSTANTIATE_TEST_SUITE_P(Files, SaveInPlace, ::testing::ValuesIn(saveCases), [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(DocumentFilesTest, SavingKeepsTheFileMode)
{
    const fs::path path = file("t.csv", "a\n1\n");
    ::chmod(path.c_str(), 0640);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, "2");
    ASSERT_TRUE(savedAtOnce(*document));
    struct stat status {};
    ::stat(path.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

TEST_F(DocumentFilesTest, AReadOnlyFileOpensFailsToSaveClearlyAndSavesAs)
{
    if (!modesBindUs())
        GTEST_SKIP() << "file modes do not bind the superuser";
    const fs::path path = file("t.csv", "a\n1\n");
    ::chmod(path.c_str(), 0444);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, "2");
    EXPECT_FALSE(savedAtOnce(*document));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_NE(alerts.alerts[0].reportText.find("Writing data failed"), std::string::npos);
    EXPECT_EQ(fileBytes(path), "a\n1\n");
    EXPECT_TRUE(document->isDocumentEdited());

    EXPECT_TRUE(savedAsAtOnce(*document, ChosenFile{folder() / "copy.csv", "public.csv"}));
    EXPECT_EQ(fileBytes(folder() / "copy.csv"), "a\n2\n");
    EXPECT_EQ(document->fileURL(), folder() / "copy.csv");
    EXPECT_FALSE(document->isDocumentEdited());
}

TEST_F(DocumentFilesTest, TextTheEncodingCannotHoldFailsInPlaceAndSavesAsUTF8)
{
    const fs::path path = file("t.csv", windows1252File);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, checkMark);
    EXPECT_FALSE(savedAtOnce(*document));
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_NE(alerts.alerts[0].reportText.find("Transforming the table to data failed (serialization failure)"),
              std::string::npos);
    EXPECT_EQ(fileBytes(path), "name\r\ncaf\xE9\r\n");
    EXPECT_TRUE(document->isDocumentEdited());

    ASSERT_TRUE(savedAsAtOnce(*document, ChosenFile{folder() / "new.csv", "public.csv"}));
    EXPECT_EQ(fileBytes(folder() / "new.csv"), "name\r\n\xE2\x9C\x93\r\n");
    EXPECT_EQ(document->configuration().encoding, TextEncoding::utf8);
}

TEST_F(DocumentFilesTest, ExportIntoAReadOnlyFolderFailsAndLeavesNothing)
{
    if (!modesBindUs())
        GTEST_SKIP() << "file modes do not bind the superuser";
    const fs::path path = file("t.csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    const fs::path locked = folder() / "locked";
    fs::create_directory(locked);
    writeBytes(locked / "old.json", "old");
    ::chmod(locked.c_str(), 0555);
    EXPECT_FALSE(exportedAtOnce(*document, ChosenFile{locked / "out.json", "public.json"}, SerializerRenderOptions::json({})));
    EXPECT_FALSE(exportedAtOnce(*document, ChosenFile{locked / "old.json", "public.json"}, SerializerRenderOptions::json({})));
    ::chmod(locked.c_str(), 0755);
    EXPECT_EQ(alerts.alerts.size(), 2u);
    EXPECT_EQ(folderEntries(locked), std::vector<std::string>{"old.json"});
    EXPECT_EQ(fileBytes(locked / "old.json"), "old");
}

TEST_F(DocumentFilesTest, AFailedExportWritesNothingAndLeavesWhatIsThere)
{
    auto document = openedDocument(file("t.csv", "a\n1\n"), "public.csv");
    std::filesystem::create_directory(folder() / "taken.json");
    EXPECT_FALSE(exportedAtOnce(*document, ChosenFile{folder() / "taken.json", "public.json"}, SerializerRenderOptions::json({})));
    EXPECT_FALSE(exportedAtOnce(*document, ChosenFile{folder() / "missing" / "out.json", "public.json"}, SerializerRenderOptions::json({})));
    EXPECT_FALSE(exportedAtOnce(*document, ChosenFile{folder() / "t.csv" / "out.json", "public.json"}, SerializerRenderOptions::json({})));
    // Each in the user's words, naming the file: something else under its name, a folder that is gone.
    EXPECT_TRUE(alerts.alerts.empty());
    ASSERT_EQ(asks.alerts.size(), 3u);
    EXPECT_EQ(asks.alerts[0].messageText, "The table wasn\u2019t exported to \u201Ctaken.json\u201D.");
    EXPECT_NE(asks.alerts[0].informativeText.find("other than a file"), std::string::npos);
    EXPECT_NE(asks.alerts[1].informativeText.find("no longer exists"), std::string::npos);
    EXPECT_EQ(asks.alerts[1].buttons, std::vector<std::string>{"OK"});
    EXPECT_EQ(folderEntries(folder()), (std::vector<std::string>{"t.csv", "taken.json"}));
    EXPECT_TRUE(std::filesystem::is_empty(folder() / "taken.json"));
}

TEST_F(DocumentFilesTest, ExportWritesTheSelectedTableAloneAndKeepsTheDocumentsFile)
{
    const fs::path path = file("t.md", "intro\n\n| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n");
    auto document = openedDocument(path, "net.daringfireball.markdown");
    document->store().dispatch(StoreAction(DocumentAction::SelectTable{Locator{1}}));
    document->exportTo(ChosenFile{folder() / "second", "public.csv"});
    EXPECT_EQ(fileBytes(folder() / "second.csv").substr(0, 3), "b\n2");
    EXPECT_EQ(document->fileURL(), path);
    EXPECT_EQ(document->documentType(), DocumentType::markdown);
}

TEST_F(DocumentFilesTest, ExportOfADocumentWithoutTablesIsRefused)
{
    const fs::path path = file("notes.md", "just words\n");
    auto document = openedDocument(path, "net.daringfireball.markdown");
    document->exportTo(ChosenFile{folder() / "out.csv", "public.csv"});
    // Said in a document alert with OK: nothing unexpected to report.
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"There is no table to export."});
    EXPECT_TRUE(alerts.alerts.empty());
    EXPECT_FALSE(fs::exists(folder() / "out.csv"));
}

TEST_F(DocumentFilesTest, SaveAsTakesOneTypeForNameAndBytes)
{
    const fs::path path = file("t.csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    // A Markdown name with the JSON filter: the name decides, so the file reads back as written.
    ASSERT_TRUE(savedAsAtOnce(*document, ChosenFile{folder() / "out.md", "public.json"}));
    EXPECT_EQ(document->documentType(), DocumentType::markdown);
    EXPECT_EQ(fileBytes(folder() / "out.md").front(), '|');
    // A name without a known extension gets the filter's.
    ASSERT_TRUE(savedAsAtOnce(*document, ChosenFile{folder() / "data", "public.json"}));
    EXPECT_EQ(document->fileURL(), folder() / "data.json");
    EXPECT_EQ(fileBytes(folder() / "data.json"), "[{\"a\":\"1\"}]\n");
}

TEST_F(DocumentFilesTest, SaveAsOffersMarkdownAloneForSeveralTables)
{
    const fs::path path = file("t.md", "| a |\n|---|\n| 1 |\n\n| b |\n|---|\n| 2 |\n");
    auto document = openedDocument(path, "net.daringfireball.markdown");
    asks.saveLocations.push_back(ChosenFile{folder() / "both.csv", "public.csv"});
    ASSERT_TRUE(savedAsAtOnce(*document));
    ASSERT_EQ(asks.offeredFilters.size(), 1u);
    ASSERT_EQ(asks.offeredFilters[0].size(), 1u);
    EXPECT_EQ(asks.offeredFilters[0][0].typeName, "net.daringfireball.markdown");
    EXPECT_EQ(document->fileURL(), folder() / "both.csv.md");
}

TEST_F(DocumentFilesTest, ANewDocumentSavesAsChosenAndThenInPlace)
{
    DocumentController& controller = documents();
    controller.newDocument();
    TableDocument& document = *controller.documents().back();
    changeCell(document, 1, 1, "x");
    asks.saveLocations.push_back(ChosenFile{folder() / "new", "net.daringfireball.markdown"});
    ASSERT_TRUE(savedAtOnce(document));
    EXPECT_EQ(document.fileURL(), folder() / "new.md");
    changeCell(document, 1, 1, "y");
    ASSERT_TRUE(savedAtOnce(document));
    EXPECT_EQ(asks.suggestedPaths.size(), 1u);
    EXPECT_NE(fileBytes(folder() / "new.md").find("| y |"), std::string::npos);
}

} // namespace

namespace {

struct SaveAsCase {
    const char* name;
    std::string sourceName;
    std::string sourceBytes;
    // The name typed into the dialog, with the filter it was chosen with (the document's own
    // type unless the user picked another).
    std::string chosenName;
    std::string chosenFilter;
    std::string savedName;
    std::string savedBytes;
};

const SaveAsCase saveAsCases[] = {
    {"a name without an extension takes the type of the preselected filter", "sales.csv", "a,b\n1,2\n", "sales2",
     "public.csv", "sales2.csv", "a,b\n1,2\n"},
    {"a tab-separated name gets tabs", "sales.csv", "a,b\n1,2\n", "sales.tsv", "public.csv", "sales.tsv", "a\tb\n1\t2\n"},
    {"a comma-separated name gets commas", "sales.tsv", "a\tb\n1\t2\n", "sales.csv", "public.csv", "sales.csv",
     "a,b\n1,2\n"},
    {"saved as itself a file keeps its own delimiter", "sales.csv", "a;b\n1;2\n", "sales.csv", "public.csv", "sales.csv",
     "a;b\n1;2\n"},
    {"an upper-case extension is recognised", "notes.csv", "a,b\n1,2\n", "Notes.MD", "public.csv", "Notes.MD",
     "| a | b |\n| --- | --- |\n| 1 | 2 |\n"},
};

class SaveAsNames : public DocumentFilesTest, public ::testing::WithParamInterface<SaveAsCase> {};

TEST_P(SaveAsNames, WriteWhatTheNameSays)
{
    const SaveAsCase& c = GetParam();
    auto document = openedDocument(file(c.sourceName, c.sourceBytes), "public.csv");
    asks.saveLocations.push_back(ChosenFile{folder() / c.chosenName, c.chosenFilter});
    ASSERT_TRUE(savedAsAtOnce(*document));
    EXPECT_EQ(asks.selectedTypeNames, std::vector<std::string>{"public.csv"}) << "the document's own type is preselected";
    EXPECT_EQ(document->fileURL(), folder() / c.savedName);
    const std::string saved = fileBytes(folder() / c.savedName);
    if (c.savedName.ends_with(".MD"))
        EXPECT_EQ(saved.substr(0, 5), "| a |");
    else
        EXPECT_EQ(saved, c.savedBytes);
}

INSTANTIATE_TEST_SUITE_P(Names, SaveAsNames, ::testing::ValuesIn(saveAsCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(DocumentFilesTest, ExportPreselectsTheDocumentsOwnType)
{
    auto document = openedDocument(file("list.json", "[{\"a\":1}]"), "public.json");
    document->exportCopy();
    EXPECT_EQ(asks.selectedTypeNames, std::vector<std::string>{"public.json"});
}

} // namespace
