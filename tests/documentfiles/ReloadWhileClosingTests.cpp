#include "HeldReads.h"
#include "RunningApplication.h"
#include "TestCaseNames.h"

#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include <gtest/gtest.h>

#include <optional>

namespace fs = std::filesystem;

namespace {

std::string rows(const std::string& text, int count)
{
    std::string csv = "a,b\n";
    for (int row = 0; row < count; ++row)
        csv += text + "," + std::to_string(row) + "\n";
    return csv;
}

// How the file is read again - at once, or on a worker while the event loop goes on (their
// version over the size read on a worker, the read held at its start while the quit could give
// it up, so that it would be given up if anything gave it up, however quick the read) - and what
// asks about the change: the quit's own save (Ctrl+Q typed
// into the window), or the check for changes on disk before the quit (Ctrl+Q typed into its
// question, which has the keyboard).
struct ReloadCase {
    const char* name;
    bool onWorker;
    bool askedBeforeTheQuit;
};

class ReloadChosenWhileQuitting : public RunningApplication, public ::testing::WithParamInterface<ReloadCase> {};

// An edited file changed by another program; Ctrl+Q, and "Reload File" in the question: their
// version is read to its end, and then the quit goes on - the document holds no edits any more,
// so nothing more is asked.
TEST_P(ReloadChosenWhileQuitting, ReadsTheFileAndThenQuits)
{
    const ReloadCase& c = GetParam();
    const fs::path path = folder() / "t.csv";
    QPointer<QMainWindow> window = openInWindow("t.csv", rows("mine", 1'000));
    ASSERT_TRUE(window);
    ASSERT_TRUE(applicationReadsEnded());
    TableDocument& document = *opened->documents().front();
    changeCell(document, 1, 1, "edited");
    // Theirs is large enough (over 4 MiB) to be read on a worker, yours read at once.
    const std::string theirs = rows("theirs", c.onWorker ? 400'000 : 1'000);
    writeBytes(path, theirs);
    activate(*window);
    if (c.askedBeforeTheQuit)
        document.checkFileOnDisk();
    else
        press(*window, Qt::Key_Q, Qt::ControlModifier);
    ASSERT_TRUE(QTest::qWaitFor([] { return shownDialog<QMessageBox>() != nullptr; }, 60'000));
    QPointer<QMessageBox> question = shownDialog<QMessageBox>();
    EXPECT_EQ(question->text().toStdString(), "Reload changed file?");
    if (c.askedBeforeTheQuit) {
        ASSERT_TRUE(hasKeyboard(question));
        QTest::keyClick(question->windowHandle(), Qt::Key_Q, Qt::ControlModifier);
        settle();
        ASSERT_TRUE(question && question->isVisible());
        EXPECT_EQ(windowsShown(), 1u);
    }
    QPushButton* reload = nullptr;
    for (QAbstractButton* button : question->buttons())
        if (button->text() == QStringLiteral("Reload File"))
            reload = qobject_cast<QPushButton*>(button);
    ASSERT_NE(reload, nullptr);
    std::optional<HeldReads> held;
    if (c.onWorker)
        held.emplace();
    QTest::mouseClick(reload, Qt::LeftButton);
    if (held) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return held->reached(); }, 60'000)) << "the file was not read again on a worker";
        // Turns for the quit to go on, were it not waiting for the read.
        for (int turn = 0; turn < 10; ++turn)
            settle();
        EXPECT_EQ(windowsShown(), 1u) << "the quit did not wait for the read";
        EXPECT_TRUE(window && document.isReading()) << "the read was given up";
        held.reset();
    }
    // Until the program has quit, or asks again (then Escape stops the quit, so that the test ends).
    (void)QTest::qWaitFor([question] { return windowsShown() == 0 || (!question && shownDialog<QMessageBox>()); }, 120'000);
    if (QMessageBox* again = shownDialog<QMessageBox>()) {
        ADD_FAILURE() << "asked again: " << again->text().toStdString();
        QTest::keyClick(again->windowHandle(), Qt::Key_Escape);
    }
    EXPECT_EQ(windowsShown(), 0u) << "the quit stopped";
    EXPECT_EQ(questions.alerts.size(), 1u);
    EXPECT_EQ(fileBytes(path), theirs);
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Reads, ReloadChosenWhileQuitting,
                         ::testing::Values(ReloadCase{"quits save asks, read at once", false, false},
                                           ReloadCase{"quits save asks, read on a worker", true, false},
                                           ReloadCase{"asked before the quit, read at once", false, true},
                                           ReloadCase{"asked before the quit, read on a worker", true, true}),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
