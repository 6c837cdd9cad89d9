// A file that a later start of the program hands to the running instance opens as a file named
// on the first start does: a large one is read on a worker behind its window, shown at once,
// while the windows open already stay open and the event loop goes on.
#include "DocumentFilesTestSupport.h"

#include "shell/AppDelegate.h"
#include "shell/InstanceChannel.h"
#include "shell/InstanceServer.h"

#include <QMainWindow>
#include <QProgressDialog>
#include <QTest>

#include <gtest/gtest.h>

#include <chrono>
#include <future>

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
class HandedOverFile : public DocumentFilesTest, public ::testing::WithParamInterface<bool> {
protected:
    HandedOverFile()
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

    AppDelegate delegate{temporaryHome()};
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

} // namespace
