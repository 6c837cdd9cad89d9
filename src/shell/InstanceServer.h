#pragma once

#include <QObject>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

// Listens, as the running instance, for the arguments of later starts of the program. Each
// whole message is acknowledged at once and its arguments are handed to the handler on a later
// turn of the event loop, so a question the handler asks never keeps the sender waiting. A
// malformed or oversized message closes its connection unanswered. Main thread only.
class InstanceServer : public QObject {
public:
    using ArgumentsHandler = std::function<void(const std::vector<std::string>& arguments)>;

    explicit InstanceServer(ArgumentsHandler handler, QObject* parent = nullptr);
    ~InstanceServer() override;

    // Listens on the socket file, readable and writable by the user alone; the caller has
    // removed a stale socket first. False when the socket cannot be made.
    bool listen(const std::filesystem::path& socket);
    // Stops listening and removes the socket file.
    void close();
    QString errorString() const;

private:
    void accept();
    void read(QLocalSocket* connection);

    ArgumentsHandler handler_;
    QLocalServer* server_;
};
