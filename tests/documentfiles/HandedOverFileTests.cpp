// A file that a later start of the program hands to the running instance opens as a file named
// on the first start does: a large one is read on a worker behind its window, shown at once,
// while the windows open already stay open and the event loop goes on.
#include "DocumentFilesTestSupport.h"

#include "files/FileDescriptor.h"
#include "shell/AppDelegate.h"
#include "shell/InstanceChannel.h"
#include "shell/InstanceServer.h"

#include <QMainWindow>
#include <QProgressDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

#include <fcntl.h>
#include <unistd.h>

using namespace std::chrono_literals;

namespace {

// What the file's document and window were when the call that opened it returned.
struct SeenOnReturn {
    bool reading = false;
    bool windowShown = false;
    bool readingDialog = false;
    std::optional<TableSize> tableSize;
};

// The application as it starts, its documents reading on a worker from the first byte.
class StartedApplication : public DocumentFilesTest {
protected:
    StartedApplication()
    {
        backgroundReadBytes = 0;
        delegate.setMakeDocuments([this](const ShellServices& services, std::function<void(QMainWindow&)> prepareWindow)
                                      -> std::unique_ptr<OpensDocuments> {
            return std::make_unique<DocumentController>(
                DocumentEnvironment{services, asks, urls, cellFontSize, backgroundReadBytes, backgroundWriteCells}, std::move(prepareWindow));
        });
        delegate.applicationWillFinishLaunching();
    }

    DocumentController& opened() { return dynamic_cast<DocumentController&>(delegate.documents()); }
    TableDocument* documentOf(const std::filesystem::path& path) { return opened().documentForFile(path); }

    AppDelegate delegate{temporaryHome()};
};

class HandedOverFile : public StartedApplication, public ::testing::WithParamInterface<bool> {
protected:

    // As start-up hands over the files of the command line and of later starts.
    void openArguments(const std::vector<std::string>& arguments, const std::filesystem::path& watched)
    {
        delegate.openArguments(arguments);
        if (TableDocument* document = documentOf(watched)) {
            seen.reading = document->isReading();
            seen.windowShown = document->windowForSheet() && document->windowForSheet()->isVisible();
            seen.readingDialog = document->windowForSheet() && document->windowForSheet()->findChild<QProgressDialog*>();
            if (const auto table = document->store().state()->selectedTable())
                seen.tableSize = table->tableSize();
        }
    }

    SeenOnReturn seen;
};

TEST_P(HandedOverFile, ALargeFileIsReadOnAWorkerBehindItsShownWindow)
{
    const bool handedOver = GetParam();
    const std::filesystem::path big = file("big.csv", "a,b\n1,2\n3,4\n");
    if (handedOver) {
        // A window is open already, and a later start hands the file over through the socket.
        const std::filesystem::path other = file("other.csv", "x\n1\n");
        delegate.openArguments({other.string()});
        ASSERT_TRUE(QTest::qWaitFor([&] { return documentOf(other) && !documentOf(other)->isReading(); }, 60'000));
        const std::filesystem::path socket = folder() / "instance";
        InstanceServer server([&](const std::vector<std::string>& arguments, bool) { openArguments(arguments, big); });
        ASSERT_TRUE(server.listen(socket)) << server.errorString().toStdString();
        auto forwarded = std::async(std::launch::async, [&] { return instancechannel::forward(socket, {big.string()}, 15s); });
        ASSERT_TRUE(QTest::qWaitFor([&] { return forwarded.wait_for(0ms) == std::future_status::ready && documentOf(big); }, 60'000));
        EXPECT_EQ(forwarded.get(), instancechannel::ForwardOutcome::forwarded);
        EXPECT_NE(documentOf(other), nullptr) << "the window open before stays open";
    } else {
        openArguments({big.string()}, big);
    }
    EXPECT_TRUE(seen.reading);
    EXPECT_TRUE(seen.windowShown);
    EXPECT_TRUE(seen.readingDialog) << "the read's dialog belongs to the new window";
    EXPECT_NE(seen.tableSize, std::optional(TableSize(2, 2))) << "the table comes once the worker has read it, on a later turn";
    TableDocument* document = documentOf(big);
    ASSERT_NE(document, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !document->isReading(); }, 60'000));
    ASSERT_TRUE(document->store().state()->selectedTable().has_value());
    EXPECT_EQ(document->store().state()->selectedTable()->tableSize(), TableSize(2, 2));
    EXPECT_TRUE(asks.alerts.empty());
}

INSTANTIATE_TEST_SUITE_P(FirstAndLaterStart, HandedOverFile, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("HandedOver") : std::string("FirstStart"); });

// A later start's /dev/fd/7 is that start's descriptor 7; the running instance's descriptor 7
// may be its log or its icon cache. Handed over through the socket, a path into the process
// file system, in any form, is told about and opens nothing; on the instance's own command line
// it is the instance's own descriptor, and opens.
TEST_F(StartedApplication, ADescriptorPathHandedOverIsToldAboutAndOpensNothing)
{
    const std::filesystem::path own = file("own.csv", "name\nx\n");
    const FileDescriptor held(::open(own.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_TRUE(held.valid());
    const std::string descriptor = "/dev/fd/" + std::to_string(held.get());
    std::filesystem::create_symlink(descriptor, folder() / "link.csv");
    const std::filesystem::path socket = folder() / "instance";
    InstanceServer server(
        [&](const std::vector<std::string>& arguments, bool more) { delegate.openHandedOverArguments(arguments, more); });
    ASSERT_TRUE(server.listen(socket)) << server.errorString().toStdString();
    const auto handOver = [&](const std::vector<std::string>& arguments) {
        const std::size_t before = asks.alerts.size();
        auto forwarded = std::async(std::launch::async, [&] { return instancechannel::forward(socket, arguments, 15s); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return forwarded.wait_for(0ms) == std::future_status::ready; }, 60'000));
        EXPECT_EQ(forwarded.get(), instancechannel::ForwardOutcome::forwarded);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !delegate.isTellingUnopenedFiles() && asks.alerts.size() > before; }, 60'000));
        EXPECT_TRUE(opened().documents().empty());
        return asks.alerts.size() == before + 1 ? asks.alerts.back() : DocumentAlert{};
    };
    const std::string advice = "A path in /dev/fd or /proc names a file that only the program which passed it on can "
                               "read. Open the file by its own name instead.";

    const DocumentAlert one = handOver({descriptor});
    EXPECT_EQ(one.messageText, "The file \u201C" + descriptor + "\u201D couldn\u2019t be opened.");
    EXPECT_EQ(one.informativeText, advice);

    const std::string number = std::to_string(held.get());
    const DocumentAlert many = handOver({
        "/proc/self/fd/" + number,
        "/proc/" + std::to_string(::getpid()) + "/fd/" + number,
        "/proc/self/root" + own.string(),
        "file://" + descriptor,
        "coravelle://open/file/show?path=" + descriptor,
        (folder() / "link.csv").string(),
    });
    EXPECT_EQ(many.messageText, "6 files couldn\u2019t be opened.");
    EXPECT_NE(many.informativeText.find(advice), std::string::npos) << many.informativeText;

    // The instance's own descriptor, on its own command line.
    delegate.openArguments({descriptor});
    EXPECT_TRUE(QTest::qWaitFor([&] { return documentOf(own) && !documentOf(own)->isReading(); }, 60'000));
    EXPECT_EQ(asks.alerts.size(), 2u);
}

} // namespace
