#pragma once

#include "shell/ArgumentIntake.h"

#include <QObject>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

// Listens, as the running instance, for the arguments of later starts of the program. Each
// whole message is acknowledged at once; its arguments wait in a bounded intake and are handed
// to the handler a batch at a time on later turns of the event loop, so a question the handler
// asks never keeps a sender waiting and a flood of messages never holds the windows up. A
// malformed or oversized message is closed unanswered, and so is a connection that has not sent
// its whole message within a few seconds. Beyond the few connections served at once, a new one
// waits until one of them has gone. The handler is never re-entered while it runs. Main thread
// only.
class InstanceServer : public QObject {
public:
    // `more` is true while further arguments wait to be handed over right after this batch.
    using ArgumentsHandler = std::function<void(const std::vector<std::string>& arguments, bool more)>;
    // Told when a message is dropped because too much waits already.
    using DropHandler = std::function<void(std::size_t droppedMessages)>;

    static constexpr int connectionsServed = 8;
    // Well below how long a later start waits for its answer.
    static constexpr std::chrono::milliseconds messageDeadline{5000};
    static constexpr std::chrono::milliseconds batchInterval{50};

    explicit InstanceServer(ArgumentsHandler handler, DropHandler dropped = {},
                            ArgumentIntake::Limits limits = {}, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on the socket file, readable and writable by the user alone; the caller has
    // removed a stale socket first. False when the socket cannot be made.
    bool listen(const std::filesystem::path& socket);
    // Stops listening and removes the socket file.
    void close();
    QString errorString() const;

    // Whether arguments received wait to be handed over.
    bool hasPendingArguments() const { return !intake_.empty(); }

private:
    void accept();
    void read(QLocalSocket* connection);
    void handOver();

    ArgumentsHandler handler_;
    DropHandler dropped_;
    QLocalServer* server_;
    ArgumentIntake intake_;
    QTimer batches_;
    int connections_ = 0;
    bool handing_ = false;
};
