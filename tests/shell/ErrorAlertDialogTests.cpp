#include "shell/ErrorAlertDialog.h"

#include "TestCaseNames.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

ErrorAlertContent sampleContent()
{
    return {"Title", "Explanation", "Report Problem", "Ignore and Continue",
            "Reported error: broken\n\nstd::runtime_error: broken"};
}

class ErrorAlertDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    }
    ErrorAlertDialog dialog{sampleContent()};
};

TEST_F(ErrorAlertDialogTest, ShowsTheTextsWithReportProblemAsDefault)
{
    QStringList labels;
    for (auto* label : dialog.findChildren<QLabel*>())
        labels << label->text();
    EXPECT_TRUE(labels.contains("Title"));
    EXPECT_TRUE(labels.contains("Explanation"));
    EXPECT_EQ(dialog.reportButton()->text(), "Report Problem");
    EXPECT_EQ(dialog.cancelButton()->text(), "Ignore and Continue");
    EXPECT_TRUE(dialog.reportButton()->isDefault());
    EXPECT_EQ(QApplication::focusWidget(), dialog.reportButton());
    EXPECT_EQ(dialog.reportField()->toPlainText().toStdString(), sampleContent().reportText);
    EXPECT_FALSE(dialog.reportField()->isReadOnly());
}

struct KeyCase {
    const char* name;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    AlertResponse response;
};

const KeyCase keyCases[] = {
    {"Return reports", Qt::Key_Return, Qt::NoModifier, AlertResponse::reportProblem},
    {"Escape ignores", Qt::Key_Escape, Qt::NoModifier, AlertResponse::ignoreAndContinue},
    {"Ctrl+period ignores", Qt::Key_Period, Qt::ControlModifier, AlertResponse::ignoreAndContinue},
};

class ErrorAlertKeyTest : public ErrorAlertDialogTest, public ::testing::WithParamInterface<KeyCase> {};

TEST_P(ErrorAlertKeyTest, KeyAnswersTheAlert)
{
    QSignalSpy finished(&dialog, &QDialog::finished);
    QTest::keySequence(QApplication::focusWidget(), QKeySequence(GetParam().modifiers | GetParam().key));
    // A button's shortcut clicks it visibly, a moment later.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(5000));
    EXPECT_EQ(dialog.outcome().response, GetParam().response);
}

INSTANTIATE_TEST_SUITE_P(Cases, ErrorAlertKeyTest, ::testing::ValuesIn(keyCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST_F(ErrorAlertDialogTest, TheEditedTextIsWhatIsReported)
{
    dialog.reportField()->setFocus();
    QTest::keyClick(dialog.reportField(), Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(dialog.reportField(), " & more=1");
    QTest::mouseClick(dialog.reportButton(), Qt::LeftButton);
    const AlertOutcome outcome = dialog.outcome();
    EXPECT_EQ(outcome.response, AlertResponse::reportProblem);
    EXPECT_EQ(outcome.reportText, sampleContent().reportText + " & more=1");
}

TEST(ModalAlertPresenter, StopsTheProgramInTestMode)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(ModalAlertPresenter().runModal(sampleContent(), {}), "ErrorAlert involuntarily used in tests");
}

ErrorAlertDialog* shownErrorAlert()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* dialog = dynamic_cast<ErrorAlertDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    return nullptr;
}

// The alert is opened, not run in an event loop of its own: the caller goes on at once and
// hears the answer when the user gives it.
TEST(OpenErrorAlert, ReturnsAtOnceAndHearsTheAnswerLater)
{
    QWidget window;
    window.show();
    std::vector<AlertOutcome> answers;
    openErrorAlert(sampleContent(), &window, [&](const AlertOutcome& outcome) { answers.push_back(outcome); });
    ErrorAlertDialog* dialog = shownErrorAlert();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isModal());
    EXPECT_TRUE(answers.empty());

    dialog->reportField()->setPlainText("edited");
    QTest::mouseClick(dialog->reportButton(), Qt::LeftButton);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, AlertResponse::reportProblem);
    EXPECT_EQ(answers[0].reportText, "edited");
    QPointer<ErrorAlertDialog> gone(dialog);
    ASSERT_TRUE(QTest::qWaitFor([&] { return gone.isNull(); }));
    EXPECT_EQ(answers.size(), 1u);
}

TEST(OpenErrorAlert, AnAlertThatGoesWithItsWindowIsIgnored)
{
    auto window = std::make_unique<QWidget>();
    window->show();
    std::vector<AlertOutcome> answers;
    openErrorAlert(sampleContent(), window.get(), [&](const AlertOutcome& outcome) { answers.push_back(outcome); });
    ASSERT_NE(shownErrorAlert(), nullptr);
    window.reset();
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0].response, AlertResponse::ignoreAndContinue);
    EXPECT_EQ(answers[0].reportText, sampleContent().reportText);
}

} // namespace
