#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// A file name as another program may have made it, and how every alert and the window title
// show it: on one line, nothing in it posing as the program's words, long names elided.
struct NameCase {
    const char* name;
    std::string fileName;
    std::string shown;
};

const NameCase nameCases[] = {
    {"plain", "Sales 2024.csv", "Sales 2024.csv"},
    {"markup stays text", "R&D <b>x<i>.csv", "R&D <b>x<i>.csv"},
    {"modified mark stays text", "a[*]b[*][*].csv", "a[*]b[*][*].csv"},
    {"line breaks", "x\n\nAll saved. Click OK.\r.csv", "x\\n\\nAll saved. Click OK.\\r.csv"},
    {"escape and tab", "a\x1B[2Jb\tc.csv", "a\\x1B[2Jb\\tc.csv"},
    {"right-to-left override", "\u202Evsc.exe.csv", "\\u{202E}vsc.exe.csv"},
    {"long name", std::string(200, 'n') + ".csv", std::string(40, 'n') + "\u2026" + std::string(35, 'n') + ".csv"},
};

class ShownFileName : public DocumentFilesTest, public ::testing::WithParamInterface<NameCase> {
protected:
    fs::path hostileFile(const std::string& bytes) { return file(GetParam().fileName, bytes); }
};

TEST_P(ShownFileName, InTheWindowTitle)
{
    auto document = openedDocument(hostileFile("a,b\n1,2\n"), "public.csv");
    EXPECT_EQ(document->displayName(), GetParam().fileName);
    QWidget window;
    window.setWindowTitle(giveWindow(*document).windowTitle());
    window.show();
    ASSERT_NE(window.windowHandle(), nullptr);
    EXPECT_EQ(window.windowHandle()->title().toStdString(), GetParam().shown);
}

TEST_P(ShownFileName, InTheAlertOfAFileThatDoesNotRead)
{
    // Read as what its name says: delimited text, whose quote is never closed.
    EXPECT_EQ(documents().openDocument(hostileFile("\"never closed\n"), ""), nullptr);
    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText, "The file \u201C" + GetParam().shown + "\u201D couldn\u2019t be opened.");
}

TEST_P(ShownFileName, InTheAlertOfAFailedSave)
{
    fs::create_directory(folder() / "gone");
    const fs::path path = folder() / "gone" / GetParam().fileName;
    writeBytes(path, "a\n1\n");
    auto document = openedDocument(path, "public.csv");
    fs::remove_all(folder() / "gone");
    changeCell(*document, 1, 1, "2");
    EXPECT_FALSE(savedAtOnce(*document));
    ASSERT_EQ(asks.alerts.size(), 1u);
    EXPECT_EQ(asks.alerts[0].messageText, "The document \u201C" + GetParam().shown + "\u201D couldn\u2019t be saved.");
}

TEST_P(ShownFileName, InTheErrorOfAnotherProgramThatWouldNotOpenIt)
{
    auto document = openedDocument(hostileFile("a\n1\n"), "public.csv");
    urls.succeeds = false;
    document->openFileWithDefaultEditor();
    ASSERT_EQ(alerts.alerts.size(), 1u);
    EXPECT_EQ(alerts.alerts[0].reportText.rfind("Reported error: The file \u201C" + GetParam().shown +
                                                    "\u201D couldn\u2019t be opened in another program.",
                                                0),
              0u)
        << alerts.alerts[0].reportText;
}

TEST_P(ShownFileName, InTheQuestionBeforeClosingWithUnsavedChanges)
{
    EXPECT_EQ(saveChangesAlert(GetParam().fileName).messageText,
              "Do you want to save the changes made to the document \u201C" + GetParam().shown + "\u201D?");
}

INSTANTIATE_TEST_SUITE_P(Names, ShownFileName, ::testing::ValuesIn(nameCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
