#pragma once

#include "files/XdgFolders.h"

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The local socket through which a later start of the program hands its arguments to the one
// already running for the user: a socket file in the user's private runtime folder (never an
// abstract socket, which any user could reach). Qt-free: a start decides before it makes its
// application object.
namespace instancechannel {

// $XDG_RUNTIME_DIR/coravelle/instance, with the folder made private to the user; none without
// a runtime folder, when the folder cannot be made private, or when the path is too long for
// a socket address.
std::optional<std::filesystem::path> socketPath(const Environment& environment);

// Held by a start that found no running instance, while it looks again (another start may have
// become the instance meanwhile) and, when it becomes the instance itself, until it listens: two
// starts at once never both listen. A start that finds the instance listening hands over without
// it.
class DecisionLock {
public:
    // None when the lock file cannot be opened or the lock is not had within `wait`.
    static std::optional<DecisionLock> acquire(const std::filesystem::path& socket, std::chrono::milliseconds wait);

    DecisionLock(DecisionLock&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}
    DecisionLock& operator=(DecisionLock&& other) noexcept
    {
        std::swap(descriptor_, other.descriptor_);
        return *this;
    }
    ~DecisionLock();

private:
    explicit DecisionLock(int descriptor) : descriptor_(descriptor) {}
    int descriptor_;
};

enum class ForwardOutcome {
    // The running instance acknowledged the arguments.
    forwarded,
    // Nobody listens on the socket (it is missing, or left behind by an ended instance).
    noInstance,
    // An instance took the connection but did not acknowledge in time.
    noAnswer,
};

ForwardOutcome forward(const std::filesystem::path& socket, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds timeout);

// Removes a socket file nobody listens on. Anything else at the path - a file that is no
// socket - is left alone, and false is returned.
bool removeStaleSocket(const std::filesystem::path& socket);

// The arguments as the running instance must read them: URLs as they are, file names made
// absolute against the folder this start runs in.
std::vector<std::string> argumentsForRunningInstance(const std::vector<std::string>& arguments,
                                                     const std::filesystem::path& workingFolder);

} // namespace instancechannel
