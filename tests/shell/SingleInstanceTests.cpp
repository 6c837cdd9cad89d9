#include "shell/InstanceChannel.h"
#include "shell/InstanceMessage.h"
#include "shell/InstanceServer.h"
#include "shell/LaunchArguments.h"
#include "shell/SingleInstance.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <future>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    Environment environment() const
    {
        return [runtime = runtime()](const std::string& name) -> std::optional<std::string> {
            if (name == "XDG_RUNTIME_DIR")
                return runtime.string();
            return std::nullopt;
        };
    }
    fs::path runtime() const { return fs::path(temporary.path().toStdString()) / "run"; }
    fs::path socket() const { return *instancechannel::socketPath(environment()); }

    // Forwards from another thread while this one runs the event loop, as two processes would.
    instancechannel::ForwardOutcome forwardWhileServing(const std::vector<std::string>& arguments,
                                                       std::chrono::milliseconds timeout = 5s)
    {
        auto outcome = std::async(std::launch::async, [&] { return instancechannel::forward(socket(), arguments, timeout); });
        while (outcome.wait_for(10ms) != std::future_status::ready)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        return outcome.get();
    }

    // A socket file whose listener has gone, as an ended instance leaves it.
    void leaveStaleSocket(const fs::path& path)
    {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ASSERT_EQ(::bind(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
        ::close(descriptor);
    }

    QTemporaryDir temporary;
};

TEST_F(SingleInstanceTest, TheSocketIsInAPrivateFolderOfTheRuntimeFolder)
{
    fs::create_directories(runtime());
    EXPECT_EQ(socket(), runtime() / "coravelle" / "instance");
    struct stat status {};
    ASSERT_EQ(::stat((runtime() / "coravelle").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700u);
}

TEST_F(SingleInstanceTest, WithoutARuntimeFolderThereIsNoSocket)
{
    EXPECT_FALSE(instancechannel::socketPath([](const std::string&) { return std::nullopt; }));
    EXPECT_FALSE(instancechannel::socketPath([](const std::string&) { return std::string("relative/run"); }));
    const std::string tooLong = "/tmp/" + std::string(120, 'r');
    EXPECT_FALSE(instancechannel::socketPath([&](const std::string&) { return tooLong; }));
}

TEST_F(SingleInstanceTest, WithNobodyListeningThereIsNoInstance)
{
    EXPECT_EQ(instancechannel::forward(socket(), {"/tmp/a.md"}, 1s), instancechannel::ForwardOutcome::noInstance);
}

TEST_F(SingleInstanceTest, TheRunningInstanceAcknowledgesAndThenGetsTheArguments)
{
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&](const std::vector<std::string>& arguments, bool) { received.push_back(arguments); });
    ASSERT_TRUE(server.listen(socket())) << server.errorString().toStdString();
    const std::vector<std::string> arguments{"/tmp/Sales.md", "coravelle://preference/x/delete"};
    EXPECT_EQ(forwardWhileServing(arguments), instancechannel::ForwardOutcome::forwarded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }));
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0], arguments);
    EXPECT_EQ(forwardWhileServing({}), instancechannel::ForwardOutcome::forwarded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return received.size() >= 2; }));
    ASSERT_EQ(received.size(), 2u);
    EXPECT_TRUE(received[1].empty());
}

TEST_F(SingleInstanceTest, TheSocketIsAFileForTheUserAlone)
{
    InstanceServer server([](const std::vector<std::string>&, bool) {});
    ASSERT_TRUE(server.listen(socket()));
    struct stat status {};
    ASSERT_EQ(::lstat(socket().c_str(), &status), 0);
    EXPECT_TRUE(S_ISSOCK(status.st_mode));
    EXPECT_EQ(status.st_mode & 0077, 0u);
    server.close();
    EXPECT_FALSE(fs::exists(socket()));
}

TEST_F(SingleInstanceTest, AMalformedMessageIsClosedUnanswered)
{
    std::vector<std::string> received;
    bool handled = false;
    InstanceServer server([&](const std::vector<std::string>&, bool) { handled = true; });
    ASSERT_TRUE(server.listen(socket()));
    auto answer = std::async(std::launch::async, [path = socket()] {
        const int descriptor = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
        ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
        const std::string garbage = "GET / HTTP/1.1\r\n\r\n";
        ::send(descriptor, garbage.data(), garbage.size(), MSG_NOSIGNAL);
        char byte = 0;
        const auto got = ::recv(descriptor, &byte, 1, 0);
        ::close(descriptor);
        return got;
    });
    while (answer.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_LE(answer.get(), 0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(handled);
}

TEST_F(SingleInstanceTest, AStaleSocketIsRemovedAndListenedOnAgain)
{
    leaveStaleSocket(socket());
    ASSERT_TRUE(fs::exists(socket()));
    EXPECT_EQ(instancechannel::forward(socket(), {}, 1s), instancechannel::ForwardOutcome::noInstance);
    EXPECT_TRUE(instancechannel::removeStaleSocket(socket()));
    EXPECT_FALSE(fs::exists(socket()));
    InstanceServer server([](const std::vector<std::string>&, bool) {});
    EXPECT_TRUE(server.listen(socket()));
}

TEST_F(SingleInstanceTest, ALiveSocketOrAnotherFileIsNotRemoved)
{
    InstanceServer server([](const std::vector<std::string>&, bool) {});
    ASSERT_TRUE(server.listen(socket()));
    EXPECT_FALSE(instancechannel::removeStaleSocket(socket()));
    EXPECT_TRUE(fs::exists(socket()));
    server.close();

    std::ofstream(socket()) << "not a socket";
    EXPECT_FALSE(instancechannel::removeStaleSocket(socket()));
    EXPECT_TRUE(fs::exists(socket()));
}

// What the handler was handed: each batch with its "more" flag.
struct Batches {
    std::vector<std::pair<std::vector<std::string>, bool>> received;
    std::size_t arguments() const
    {
        std::size_t count = 0;
        for (const auto& batch : received)
            count += batch.first.size();
        return count;
    }
};

// 300 messages of long arguments: every one acknowledged, handed over a batch at a time, the
// handler told that more follows until the last, and never entered twice.
TEST_F(SingleInstanceTest, AFloodOfMessagesIsHandedOverInBatches)
{
    Batches batches;
    bool inHandler = false;
    bool reentered = false;
    InstanceServer server([&](const std::vector<std::string>& arguments, bool more) {
        reentered = reentered || inHandler;
        inHandler = true;
        batches.received.emplace_back(arguments, more);
        // A question put to the user runs the event loop in the middle of a batch.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        inHandler = false;
    });
    ASSERT_TRUE(server.listen(socket()));
    auto sender = std::async(std::launch::async, [path = socket()] {
        int forwarded = 0;
        for (int i = 0; i < 300; ++i)
            forwarded += instancechannel::forward(path, {"/tmp/" + std::to_string(i) + std::string(20000, 'x')}, 5s) ==
                         instancechannel::ForwardOutcome::forwarded;
        return forwarded;
    });
    while (sender.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(sender.get(), 300);
    ASSERT_TRUE(QTest::qWaitFor([&] { return batches.arguments() == 300; }, 30000)) << batches.arguments();
    EXPECT_FALSE(reentered);
    EXPECT_FALSE(batches.received.back().second);
    EXPECT_FALSE(server.hasPendingArguments());
    EXPECT_EQ(batches.received.front().first.front().substr(0, 7), "/tmp/0x");
}

TEST_F(SingleInstanceTest, MessagesBeyondWhatMayWaitAreDroppedAndTold)
{
    Batches batches;
    std::vector<std::size_t> dropped;
    std::future<void> sender;
    // The first batch puts a question to the user, who answers once every start has sent.
    InstanceServer server(
        [&](const std::vector<std::string>& arguments, bool more) {
            batches.received.emplace_back(arguments, more);
            while (batches.received.size() == 1 && sender.wait_for(10ms) != std::future_status::ready)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        },
        [&](std::size_t count) { dropped.push_back(count); }, ArgumentIntake::Limits{3, 1 << 20, 2});
    ASSERT_TRUE(server.listen(socket()));
    sender = std::async(std::launch::async, [path = socket()] {
        for (int i = 0; i < 6; ++i)
            ASSERT_EQ(instancechannel::forward(path, {"/tmp/" + std::to_string(i)}, 5s),
                      instancechannel::ForwardOutcome::forwarded);
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return sender.wait_for(0ms) == std::future_status::ready && !server.hasPendingArguments(); }, 10000));
    // One handed over, three waited while the question was up, the last two did not fit.
    EXPECT_EQ(batches.arguments(), 4u);
    EXPECT_EQ(dropped, (std::vector<std::size_t>{1, 2}));
}

// A connection that has sent part of a message and waits, as a start that hung would.
int connectAndStart(const fs::path& path)
{
    const int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    ::connect(descriptor, reinterpret_cast<sockaddr*>(&address), sizeof(address));
    ::send(descriptor, "coravelle-arg", 13, MSG_NOSIGNAL);
    return descriptor;
}

// Connections that send part of a message and wait hold memory: beyond a few at once a new one
// is not served, and room is made as they go.
TEST_F(SingleInstanceTest, OnlyAFewConnectionsAreServedAtOnce)
{
    InstanceServer server([](const std::vector<std::string>&, bool) {});
    ASSERT_TRUE(server.listen(socket()));
    const auto connectAndStart = [path = socket()] { return ::connectAndStart(path); };
    std::vector<int> waiting;
    for (int i = 0; i < InstanceServer::connectionsServed; ++i)
        waiting.push_back(connectAndStart());
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(forwardWhileServing({"/tmp/a.md"}, 2s), instancechannel::ForwardOutcome::noAnswer);
    for (int descriptor : waiting)
        ::close(descriptor);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return forwardWhileServing({"/tmp/a.md"}, 2s) == instancechannel::ForwardOutcome::forwarded; }, 10000));
}

// Senders that stopped half-way lose their place after a while: a later start still reaches
// the running instance within the time it waits for an answer, rather than run on its own.
TEST_F(SingleInstanceTest, ConnectionsThatStopHalfWayDoNotKeepLaterStartsOut)
{
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&](const std::vector<std::string>& arguments, bool) { received.push_back(arguments); });
    ASSERT_TRUE(server.listen(socket()));
    std::vector<int> stalled;
    for (int i = 0; i < InstanceServer::connectionsServed + 2; ++i)
        stalled.push_back(connectAndStart(socket()));
    EXPECT_EQ(forwardWhileServing({"/tmp/a.md"}, 15s), instancechannel::ForwardOutcome::forwarded);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    EXPECT_EQ(received.front(), std::vector<std::string>{"/tmp/a.md"});
    for (int descriptor : stalled)
        ::close(descriptor);
}

TEST_F(SingleInstanceTest, AMessageWithAMegabyteArgumentIsClosedUnanswered)
{
    bool handled = false;
    InstanceServer server([&](const std::vector<std::string>&, bool) { handled = true; });
    ASSERT_TRUE(server.listen(socket()));
    EXPECT_EQ(forwardWhileServing({std::string(1 << 20, 'x')}), instancechannel::ForwardOutcome::noAnswer);
    QCoreApplication::processEvents();
    EXPECT_FALSE(handled);
}

// A start's arguments that need more than one message reach the running instance whole and in order.
TEST_F(SingleInstanceTest, ArgumentsBeyondOneMessageAreForwardedInSeveral)
{
    Batches batches;
    InstanceServer server([&](const std::vector<std::string>& arguments, bool more) { batches.received.emplace_back(arguments, more); });
    ASSERT_TRUE(server.listen(socket()));
    std::vector<std::string> arguments;
    for (int i = 0; i < 40; ++i)
        arguments.push_back("/tmp/" + std::to_string(i) + std::string(30000, 'y'));
    auto start = std::async(std::launch::async, [&] { return SingleInstance::start(environment(), arguments); });
    while (start.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const SingleInstance instance = start.get();
    EXPECT_TRUE(instance.forwarded());
    EXPECT_TRUE(instance.arguments().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return batches.arguments() == arguments.size(); }, 10000));
    std::vector<std::string> received;
    for (const auto& batch : batches.received)
        received.insert(received.end(), batch.first.begin(), batch.first.end());
    EXPECT_EQ(received, arguments);
}

TEST_F(SingleInstanceTest, OnlyOneStartDecidesAtATime)
{
    auto first = instancechannel::DecisionLock::acquire(socket(), 1s);
    ASSERT_TRUE(first);
    EXPECT_FALSE(instancechannel::DecisionLock::acquire(socket(), 50ms));
    first.reset();
    EXPECT_TRUE(instancechannel::DecisionLock::acquire(socket(), 50ms));
}

// The lock decides only which start becomes the instance: a start that finds the instance
// listening hands over at once, however long other starts keep the lock.
TEST_F(SingleInstanceTest, ALaterStartHandsOverWhileAnotherStartHoldsTheDecisionLock)
{
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&](const std::vector<std::string>& arguments, bool) { received.push_back(arguments); });
    ASSERT_TRUE(server.listen(socket()));
    const auto held = instancechannel::DecisionLock::acquire(socket(), 1s);
    ASSERT_TRUE(held);
    const std::vector<std::string> arguments{"/tmp/Sales.md"};
    auto start = std::async(std::launch::async, [&] { return SingleInstance::start(environment(), arguments); });
    while (start.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const SingleInstance instance = start.get();
    EXPECT_TRUE(instance.forwarded()) << instance.problem();
    EXPECT_TRUE(instance.arguments().empty());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    EXPECT_EQ(received, std::vector<std::vector<std::string>>{arguments});
}

// A start that found no instance and waited for the lock hands over to the start that held it,
// once that one listens, instead of becoming a second instance.
TEST_F(SingleInstanceTest, AStartThatWaitedForTheLockHandsOverToTheStartThatHeldIt)
{
    std::optional<instancechannel::DecisionLock> held = instancechannel::DecisionLock::acquire(socket(), 1s);
    ASSERT_TRUE(held);
    const std::vector<std::string> arguments{"/tmp/Later.md"};
    auto start = std::async(std::launch::async, [&] { return SingleInstance::start(environment(), arguments); });
    std::vector<std::vector<std::string>> received;
    InstanceServer server([&](const std::vector<std::string>& handed, bool) { received.push_back(handed); });
    ASSERT_TRUE(server.listen(socket()));
    held.reset();
    while (start.wait_for(10ms) != std::future_status::ready)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    const SingleInstance instance = start.get();
    EXPECT_TRUE(instance.forwarded()) << instance.problem();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !received.empty(); }, 10000));
    EXPECT_EQ(received, std::vector<std::vector<std::string>>{arguments});
}

TEST(LaunchArgumentsTest, FileNamesBecomeAbsoluteAndURLsStayAsTheyAre)
{
    const std::vector<std::string> arguments{"Sales.md", "../b c.csv", "/abs/x.json",
                                             "coravelle://open/f/s?path=%2Fa", "CORAVELLE://preference/k/delete",
                                             "file:///tmp/a%20b.md", "notes:2024.md"};
    EXPECT_EQ(instancechannel::argumentsForRunningInstance(arguments, "/home/ada"),
              (std::vector<std::string>{"/home/ada/Sales.md", "/home/ada/../b c.csv", "/abs/x.json",
                                        "coravelle://open/f/s?path=%2Fa", "CORAVELLE://preference/k/delete",
                                        "file:///tmp/a%20b.md", "/home/ada/notes:2024.md"}));
}

TEST(LaunchArgumentsTest, KindsOfArguments)
{
    EXPECT_EQ(argumentKind("coravelle://open/a/b?path=/x"), ArgumentKind::urlCommand);
    EXPECT_EQ(argumentKind("Coravelle:preference"), ArgumentKind::urlCommand);
    EXPECT_EQ(argumentKind("file:///tmp/a.md"), ArgumentKind::fileURL);
    EXPECT_EQ(argumentKind("FILE:///tmp/a.md"), ArgumentKind::fileURL);
    EXPECT_EQ(argumentKind("https://example.com/a.md"), ArgumentKind::fileName);
    EXPECT_EQ(argumentKind("coravelle.md"), ArgumentKind::fileName);
    EXPECT_EQ(argumentKind("file"), ArgumentKind::fileName);
}

} // namespace
