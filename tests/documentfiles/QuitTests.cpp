#include "DocumentFilesTestSupport.h"

#include "sheets/OptionsSheet.h"
#include "shell/QuitSequence.h"

#include <QEvent>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t save = 0, dontSave = 1, cancel = 2;

// Lets a closed window go and the quit carry on with the next document.
void turn()
{
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

// Two untitled documents with edits and one saved file: the quit asks about the two in turn.
class Quit : public DocumentFilesTest {
protected:
    Quit()
    {
        asks.answerLater = true;
        documents().newDocument();
        changeCell(*documents().documents().back(), 1, 1, "first");
        saved = file("saved.md", "| a |\n|---|\n| 1 |\n");
        documents().openDocument(saved, "");
        documents().newDocument();
        changeCell(*documents().documents().back(), 1, 1, "second");
        settle();
    }

    std::vector<std::string> openWindows() const
    {
        std::vector<std::string> titles;
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (qobject_cast<QMainWindow*>(widget) && widget->isVisible())
                titles.push_back(widget->windowTitle().remove(QStringLiteral("[*]")).toStdString());
        std::sort(titles.begin(), titles.end());
        return titles;
    }
    fs::path saved;
    int ended = 0;
    QuitSequence quit{documents(), [this] { ++ended; }};
};

TEST_F(Quit, AsksAboutEachEditedDocumentInTurnAndEndsOnceAllHaveClosed)
{
    quit.quit();
    ASSERT_EQ(asks.unanswered.size(), 1u) << "one question at a time";
    EXPECT_EQ(asks.titles().back(), "Do you want to save the changes made to the document \u201CUntitled\u201D?");
    asks.answer(dontSave);
    turn();
    ASSERT_EQ(asks.unanswered.size(), 1u) << "the saved file closes without a question, then the next asks";
    EXPECT_EQ(asks.titles().back(), "Do you want to save the changes made to the document \u201CUntitled 2\u201D?");
    EXPECT_EQ(ended, 0);
    asks.saveLocations = {ChosenFile{folder() / "second.md", "net.daringfireball.markdown"}};
    asks.answer(save);
    turn();
    EXPECT_TRUE(asks.unanswered.empty());
    EXPECT_EQ(asks.alerts.size(), 2u);
    EXPECT_TRUE(openWindows().empty());
    EXPECT_EQ(ended, 1);
    EXPECT_NE(fileBytes(folder() / "second.md").find("second"), std::string::npos);
    EXPECT_FALSE(quit.isQuitting());
}

struct StopCase {
    std::string name;
    std::size_t firstAnswer;
    std::size_t secondAnswer;
    bool secondSaveDialogCancelled;
    std::vector<std::string> leftOpen;
};

class QuitStops : public Quit, public ::testing::WithParamInterface<StopCase> {};

TEST_P(QuitStops, WhenAQuestionOrItsSaveDialogIsCancelled)
{
    const StopCase& c = GetParam();
    quit.quit();
    ASSERT_EQ(asks.unanswered.size(), 1u);
    asks.answer(c.firstAnswer);
    turn();
    if (c.firstAnswer != cancel) {
        ASSERT_EQ(asks.unanswered.size(), 1u);
        asks.answer(c.secondAnswer);
        turn();
    }
    EXPECT_TRUE(asks.unanswered.empty()) << "no further question after a cancel";
    EXPECT_EQ(openWindows(), c.leftOpen);
    EXPECT_EQ(ended, 0);
    EXPECT_FALSE(quit.isQuitting());
    // A later quit asks again, from the first document left.
    quit.quit();
    EXPECT_EQ(asks.unanswered.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitStops,
    ::testing::Values(StopCase{"cancel_on_the_first_question", cancel, 0, false, {"Untitled", "Untitled 2", "saved.md"}},
                      StopCase{"cancel_on_the_second_question", dontSave, cancel, false, {"Untitled 2"}},
                      StopCase{"save_dialog_cancelled", dontSave, save, true, {"Untitled 2"}}),
    [](const auto& info) { return info.param.name; });

// What is up on the first document opened when the quit comes: a question about its file
// changed on disk, or a save dialog. The quit waits for the answer and goes on; a Cancel in the
// dialog stops it.
enum class UpFirst { reloadQuestion, saveDialog };

struct WaitCase {
    std::string name;
    UpFirst up;
    // The answer: the button of the question, or for the dialog whether a file is chosen.
    std::size_t answer;
    bool quitEnds;
    std::string firstFileBytes;
};

class QuitWaits : public DocumentFilesTest, public ::testing::WithParamInterface<WaitCase> {
protected:
    QuitWaits()
    {
        asks.answerLater = true;
        asks.chooseLater = true;
        first = file("first.csv", "a\n1\n");
        TableDocument* document = documents().openDocument(first, "");
        changeCell(*document, 1, 1, "mine");
        settle();
        if (GetParam().up == UpFirst::reloadQuestion) {
            writeBytes(first, "a\ntheirs\n");
            document->checkFileOnDisk();
        } else {
            document->saveAs();
        }
        documents().openDocument(file("second.csv", "b\n2\n"), "");
    }
    std::size_t openDocuments() const { return controller->documents().size(); }

    fs::path first;
    int ended = 0;
    QuitSequence quit{documents(), [this] { ++ended; }};
};

TEST_P(QuitWaits, ForWhatIsUpOnTheFirstDocumentThenGoesOn)
{
    const WaitCase& c = GetParam();
    ASSERT_EQ(asks.unanswered.size() + asks.unchosen.size(), 1u);
    quit.quit();
    turn();
    EXPECT_TRUE(quit.isQuitting()) << "the quit waits";
    EXPECT_EQ(openDocuments(), 2u);
    EXPECT_TRUE(documents().documents().front()->isClosePending());
    EXPECT_EQ(asks.unanswered.size() + asks.unchosen.size(), 1u) << "nothing else is asked meanwhile";
    if (c.up == UpFirst::reloadQuestion)
        asks.answer(c.answer);
    else if (c.answer == 1)
        asks.choose(ChosenFile{folder() / "chosen.csv", "public.csv"});
    else
        asks.choose(std::nullopt);
    turn();
    EXPECT_TRUE(asks.unanswered.empty() && asks.unchosen.empty());
    EXPECT_EQ(ended, c.quitEnds ? 1 : 0);
    EXPECT_FALSE(quit.isQuitting());
    EXPECT_EQ(openDocuments(), c.quitEnds ? 0u : 2u);
    EXPECT_EQ(fileBytes(first), c.firstFileBytes);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, QuitWaits,
    ::testing::Values(WaitCase{"ignoring_the_change_saves_the_edit", UpFirst::reloadQuestion, 0, true, "a\nmine\n"},
                      WaitCase{"reloading_drops_the_edit", UpFirst::reloadQuestion, 1, true, "a\ntheirs\n"},
                      WaitCase{"a_file_chosen_is_saved", UpFirst::saveDialog, 1, true, "a\n1\n"},
                      WaitCase{"cancel_stops_the_quit", UpFirst::saveDialog, 0, false, "a\n1\n"}),
    [](const auto& info) { return info.param.name; });

// An export's file dialog is up on the first document: the quit waits for it, and once the place
// is chosen for the option sheet that follows, until the sheet is confirmed and the table written.
TEST_F(DocumentFilesTest, QuitWaitsForTheExportsFileDialogAndForTheSheetAfterIt)
{
    asks.chooseLater = true;
    TableDocument* document = documents().openDocument(file("first.csv", "a\n1\n"), "");
    ASSERT_NE(document, nullptr);
    documents().openDocument(file("second.csv", "b\n2\n"), "");
    document->exportCopy();
    ASSERT_EQ(asks.unchosen.size(), 1u);
    int ended = 0;
    QuitSequence quit{documents(), [&ended] { ++ended; }};
    quit.quit();
    turn();
    EXPECT_TRUE(document->isClosePending());
    asks.choose(ChosenFile{folder() / "out.json", "public.json"});
    turn();
    ASSERT_EQ(controller->documents().size(), 2u) << "the quit closed the window once the place was chosen";
    OptionsSheet* sheet = nullptr;
    for (OptionsSheet* shown : document->windowForSheet()->findChildren<OptionsSheet*>())
        if (shown->isVisible())
            sheet = shown;
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(quit.isQuitting());
    EXPECT_TRUE(document->isClosePending());
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended == 1; }, 60'000));
    EXPECT_EQ(fileBytes(folder() / "out.json"), "[\n  {\n    \"a\": \"1\"\n  }\n]\n");
    EXPECT_TRUE(asks.alerts.empty());
}

TEST_F(Quit, AQuitEventFromThePlatformAsksInTurnInsteadOfClosingEverythingAtOnce)
{
    QEvent quitEvent(QEvent::Quit);
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quitEvent);
    ASSERT_EQ(asks.unanswered.size(), 1u);
    EXPECT_EQ(openWindows().size(), 3u);
    // Asked again while the question is up: still one question.
    QCoreApplication::sendEvent(QCoreApplication::instance(), &quitEvent);
    EXPECT_EQ(asks.unanswered.size(), 1u);
    asks.answer(dontSave);
    turn();
    asks.answer(dontSave);
    turn();
    EXPECT_TRUE(openWindows().empty());
    EXPECT_EQ(ended, 1);
}

TEST_F(Quit, TheSessionsEndIsCancelledOnlyWhereTheUserHasSomethingToAnswer)
{
    EXPECT_FALSE(quit.commitSessionData(false, true)) << "without leave to ask, nothing can be asked";
    EXPECT_FALSE(quit.commitSessionData(true, false)) << "nothing unsaved: the session may end";
    EXPECT_TRUE(documents().hasUnsavedEdits());
    EXPECT_TRUE(quit.commitSessionData(true, documents().hasUnsavedEdits()));
    EXPECT_TRUE(asks.unanswered.empty()) << "not asked inside the session manager's call";
    turn();
    EXPECT_EQ(asks.unanswered.size(), 1u);
}

} // namespace
