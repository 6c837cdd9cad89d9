#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

using ExternalEditor = DocumentFilesTest;

std::string fileURL(const fs::path& path) { return "file://" + path.string(); }

TEST_F(ExternalEditor, ASavedDocumentOpensAtOnce)
{
    const fs::path path = file("t.csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    document->openFileWithDefaultEditor();
    EXPECT_TRUE(asks.alerts.empty());
    EXPECT_EQ(urls.urls, std::vector<std::string>{fileURL(path)});
}

struct EditedCase {
    const char* name;
    std::optional<std::size_t> answer;
    bool opens;
    std::string onDisk;
};

const EditedCase editedCases[] = {
    {"save and open", 0, true, "a\n2\n"},
    {"continue without saving", 1, true, "a\n1\n"},
    {"escape does neither", std::nullopt, false, "a\n1\n"},
};

class AnEditedDocument : public DocumentFilesTest, public ::testing::WithParamInterface<EditedCase> {};

TEST_P(AnEditedDocument, AsksWhetherToSaveFirst)
{
    const fs::path path = file("t.csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, "2");
    asks.answers = {GetParam().answer};
    document->openFileWithDefaultEditor();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"File Has Unsaved Changes"});
    EXPECT_EQ(urls.urls.size(), GetParam().opens ? 1u : 0u);
    EXPECT_EQ(fileBytes(path), GetParam().onDisk);
}

INSTANTIATE_TEST_SUITE_P(Answers, AnEditedDocument, ::testing::ValuesIn(editedCases), [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(ExternalEditor, AnUntitledDocumentOpensOnlyAfterASuccessfulSave)
{
    documents().newDocument();
    TableDocument& document = *documents().documents().back();
    asks.answers = {0}; // "Save and Open", then the save dialog is cancelled
    document.openFileWithDefaultEditor();
    EXPECT_EQ(asks.titles(), std::vector<std::string>{"File Not Saved"});
    EXPECT_TRUE(urls.urls.empty());

    asks.answers = {0};
    asks.saveLocations = {ChosenFile{folder() / "new", "net.daringfireball.markdown"}};
    document.openFileWithDefaultEditor();
    EXPECT_EQ(urls.urls, std::vector<std::string>{fileURL(folder() / "new.md")});

    asks.answers = {1}; // "Ignore"
    documents().newDocument();
    documents().documents().back()->openFileWithDefaultEditor();
    EXPECT_EQ(urls.urls.size(), 1u);
}

TEST_F(ExternalEditor, AFailedSaveOpensNothing)
{
    const fs::path path = file("t.csv", windows1252File);
    auto document = openedDocument(path, "public.csv");
    changeCell(*document, 1, 1, checkMark);
    asks.answers = {0};
    document->openFileWithDefaultEditor();
    EXPECT_TRUE(urls.urls.empty());
    EXPECT_EQ(alerts.alerts.size(), 1u);
}

TEST_F(ExternalEditor, AFailureToOpenIsReported)
{
    const fs::path path = file("t.csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    urls.succeeds = false;
    document->openFileWithDefaultEditor();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_NE(alerts.alerts[0].reportText.find("couldn\u2019t be opened in another program"), std::string::npos);
}

TEST_F(ExternalEditor, NamesThatNeedEscapingReachTheOpenerAsOneFileURL)
{
    const fs::path path = file("a b#%;$(x).csv", "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    document->openFileWithDefaultEditor();
    ASSERT_EQ(urls.urls.size(), 1u);
    const QUrl url = QUrl::fromEncoded(QByteArray::fromStdString(urls.urls[0]), QUrl::StrictMode);
    EXPECT_EQ(url.toLocalFile().toStdString(), path.string());
}

} // namespace
