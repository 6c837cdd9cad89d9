#include "DocumentFilesTestSupport.h"
#include "HeldWrites.h"
#include "TestCaseNames.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <thread>

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

namespace fs = std::filesystem;

// Another program puts its own version of the file in place the very moment a save of the
// window's has landed, while the save has not yet ended for the window: the window sees it as
// any change on disk (reloads it, or asks when edited), and no save writes over it unasked.
namespace {

// How the other program puts its version there, and when: a file of its own renamed over the
// name as soon as the save's new file has taken it, or the file rewritten in place (a file with
// a second link, which the save rewrites in place too) as soon as the save has closed it.
enum class TheirChange { renamedOver, rewrittenInPlace };

class OtherProgram {
public:
    // Watches the file's folder from now on.
    OtherProgram(const fs::path& path, TheirChange change, std::string theirs)
        : path_(path), change_(change), theirs_(std::move(theirs)),
          inotify_(::inotify_init1(IN_CLOEXEC | IN_NONBLOCK))
    {
        const std::uint32_t event = change == TheirChange::renamedOver ? IN_MOVED_TO : IN_CLOSE_WRITE;
        watching_ = inotify_ >= 0 && ::inotify_add_watch(inotify_, path.parent_path().c_str(), event) >= 0;
        if (watching_)
            thread_ = std::thread([this] { run(); });
    }
    ~OtherProgram()
    {
        stop_ = true;
        if (thread_.joinable())
            thread_.join();
        if (inotify_ >= 0)
            ::close(inotify_);
    }
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;

    bool watching() const { return watching_; }
    // Waits, without running the event loop, until its version is in place; false after a minute.
    bool acted() { return acted_.get_future().wait_for(std::chrono::minutes(1)) == std::future_status::ready; }

private:
    void run()
    {
        alignas(inotify_event) char buffer[4096];
        while (!stop_) {
            pollfd ready{inotify_, POLLIN, 0};
            if (::poll(&ready, 1, 100) <= 0)
                continue;
            const ssize_t length = ::read(inotify_, buffer, sizeof buffer);
            for (ssize_t at = 0; at < length;) {
                const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
                at += ssize_t(sizeof(inotify_event) + event->len);
                if (event->len > 0 && path_.filename() == event->name) {
                    putTheirVersion();
                    acted_.set_value();
                    return;
                }
            }
        }
    }
    void putTheirVersion()
    {
        if (change_ == TheirChange::rewrittenInPlace)
            return writeBytes(path_, theirs_);
        const fs::path own = path_.parent_path() / ".theirs";
        writeBytes(own, theirs_);
        fs::rename(own, path_);
    }

    fs::path path_;
    TheirChange change_;
    std::string theirs_;
    int inotify_ = -1;
    bool watching_ = false;
    std::atomic<bool> stop_ = false;
    std::promise<void> acted_;
    std::thread thread_;
};

struct ChangeCase {
    const char* name;
    TheirChange change;
    // An edit made while the save runs, which the file written does not hold.
    bool editedMeanwhile;
};

const ChangeCase changeCases[] = {
    {"renamed over unedited", TheirChange::renamedOver, false},
    {"renamed over edited", TheirChange::renamedOver, true},
    {"rewritten in place unedited", TheirChange::rewrittenInPlace, false},
    {"rewritten in place edited", TheirChange::rewrittenInPlace, true},
};

// Every save goes to a worker, as a large table's does.
class AChangeRightAfterASave : public DocumentFilesTest, public ::testing::WithParamInterface<ChangeCase> {
protected:
    AChangeRightAfterASave() { backgroundWriteCells = 0; }

    bool writesEnded(TableDocument& document)
    {
        return QTest::qWaitFor([&] { return !document.isBusy(); }, 60'000);
    }
};

TEST_P(AChangeRightAfterASave, IsSeenAndNotWrittenOver)
{
    const ChangeCase& c = GetParam();
    const fs::path path = file("t.csv", "item,qty\npens,3\nink,5\n");
    if (c.change == TheirChange::rewrittenInPlace)
        ASSERT_EQ(::link(path.c_str(), (folder() / "second link").c_str()), 0);
    TableDocument* document = documents().openDocument(path, "");
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(readsEnded());
    auto* window = static_cast<QMainWindow*>(document->windowForSheet());
    ASSERT_NE(window, nullptr);
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window));
    // The first body cell is selected on opening.
    for (const char key : std::string("pins"))
        QTest::keyClick(window->windowHandle(), key);
    QTest::keyClick(window->windowHandle(), Qt::Key_Return);
    ASSERT_EQ(cellText(*document, 1, 1), "pins");

    const std::string theirs = "item,qty\ntheir pens,30\nink,5\nnibs,1\n";
    OtherProgram other(path, c.change, theirs);
    ASSERT_TRUE(other.watching());
    // The save waits on its worker, before it touches the file, until the check and the edit
    // below are done: the keys' own turn of the event loop cannot see it end.
    HeldWrites held;
    QTest::keyClick(window->windowHandle(), Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(document->isBusy()) << "the save runs on a worker";
    if (c.editedMeanwhile) {
        changeCell(*document, 2, 2, "6");
        document->undoManager().endEventGroup();
    }
    held.letGo();
    // The window hears of the save's end only once their version is in place, however quick
    // the save and however slow the other program.
    ASSERT_TRUE(other.acted());
    ASSERT_TRUE(writesEnded(*document));
    ASSERT_EQ(fileBytes(path), theirs);

    if (!c.editedMeanwhile) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return cellText(*document, 1, 1) == "their pens"; }, 10'000))
            << "their version is reloaded";
        EXPECT_TRUE(asks.alerts.empty());
        // Edits from here on go over their version.
        changeCell(*document, 2, 2, "6");
        settle();
        document->autosave();
        ASSERT_TRUE(writesEnded(*document));
        EXPECT_EQ(fileBytes(path), "item,qty\ntheir pens,30\nink,6\nnibs,1\n");
    } else {
        // Asked, and closed without a choice: nothing is read or written.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !asks.alerts.empty(); }, 10'000)) << "the change is asked about";
        EXPECT_EQ(cellText(*document, 1, 1), "pins");
        document->autosave();
        ASSERT_TRUE(writesEnded(*document));
        EXPECT_EQ(asks.titles(), (std::vector<std::string>{"Reload changed file?", "Reload changed file?"}))
            << "the autosave asks before writing over their version";
        EXPECT_EQ(fileBytes(path), theirs);
    }
    EXPECT_TRUE(alerts.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(Cases, AChangeRightAfterASave, ::testing::ValuesIn(changeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
