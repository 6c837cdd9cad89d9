#include "DocumentFilesTestSupport.h"

#include "shell/QuitSequence.h"

#include <QEvent>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t save = 0, dontSave = 1, cancel = 2;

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
    // Lets a closed window go and the quit carry on with the next document.
    static void turn()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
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
