#pragma once

#include "shell/InstanceChannel.h"
#include "shell/InstanceServer.h"

#include <memory>
#include <optional>

class Logger;

// One running instance of the program per user. A start first looks for a running instance
// and, when there is one, hands it its arguments and ends; otherwise it becomes the running
// instance and listens for later starts. Without a private runtime folder every start runs on
// its own.
class SingleInstance {
public:
    // Before the application object is made. `arguments` are the command line's files and URLs.
    static SingleInstance start(const Environment& environment, const std::vector<std::string>& arguments);

    SingleInstance(SingleInstance&&) = default;
    ~SingleInstance();

    // The running instance has the arguments: this start ends, successfully.
    bool forwarded() const { return forwarded_; }
    // Why this start runs on its own though an instance may be running; empty otherwise.
    const std::string& problem() const { return problem_; }
    // What this start opens itself: all its arguments, or, when the running instance stopped
    // answering after taking some of them, the rest.
    const std::vector<std::string>& arguments() const { return arguments_; }

    // Once the application runs: listens for later starts and hands their arguments to the
    // handler. Failures, and messages dropped because too many wait, are logged; the program
    // then runs on its own.
    void listen(InstanceServer::ArgumentsHandler handler, Logger& logger);
    // Whether arguments of later starts wait to be handed to the handler.
    bool hasPendingArguments() const { return server_ && server_->hasPendingArguments(); }
    // Stops listening and removes the socket.
    void stopListening() { server_.reset(); }

private:
    SingleInstance() = default;

    std::optional<std::filesystem::path> socket_;
    std::optional<instancechannel::DecisionLock> decision_;
    bool forwarded_ = false;
    std::string problem_;
    std::vector<std::string> arguments_;
    std::unique_ptr<InstanceServer> server_;
};
