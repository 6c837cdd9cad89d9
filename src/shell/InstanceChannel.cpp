#include "shell/InstanceChannel.h"

#include "shell/InstanceMessage.h"
#include "shell/LaunchArguments.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace instancechannel {

namespace {

// Closes the descriptor when it goes.
struct Descriptor {
    int value = -1;
    ~Descriptor()
    {
        if (value >= 0)
            ::close(value);
    }
};

bool fitsSocketAddress(const fs::path& path) { return path.native().size() < sizeof(sockaddr_un::sun_path); }

int remainingMilliseconds(Clock::time_point deadline)
{
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    return int(std::max<std::int64_t>(left, 0));
}

// Waits for the event; false on timeout or error.
bool waitFor(int descriptor, short event, Clock::time_point deadline)
{
    pollfd entry{descriptor, event, 0};
    for (;;) {
        const int ready = ::poll(&entry, 1, remainingMilliseconds(deadline));
        if (ready > 0)
            return (entry.revents & event) != 0;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

enum class Connection { connected, nobodyListens, failed };

Connection connectTo(int descriptor, const fs::path& socket)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, socket.c_str(), sizeof(address.sun_path) - 1);
    if (::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) == 0)
        return Connection::connected;
    return errno == ENOENT || errno == ECONNREFUSED ? Connection::nobodyListens : Connection::failed;
}

bool sendAll(int descriptor, std::string_view bytes, Clock::time_point deadline)
{
    while (!bytes.empty()) {
        if (!waitFor(descriptor, POLLOUT, deadline))
            return false;
        const ssize_t sent = ::send(descriptor, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent < 0 && errno != EINTR && errno != EAGAIN)
            return false;
        if (sent > 0)
            bytes.remove_prefix(std::size_t(sent));
    }
    return true;
}

} // namespace

std::optional<fs::path> socketPath(const Environment& environment)
{
    const auto runtime = runtimeFolder(environment);
    if (!runtime)
        return std::nullopt;
    const fs::path folder = programFolderIn(*runtime);
    const fs::path socket = folder / "instance";
    if (!fitsSocketAddress(socket) || makePrivateFolder(folder) != 0)
        return std::nullopt;
    return socket;
}

std::optional<DecisionLock> DecisionLock::acquire(const fs::path& socket, std::chrono::milliseconds wait)
{
    fs::path lockFile = socket;
    lockFile += ".lock";
    const int descriptor = ::open(lockFile.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (descriptor < 0)
        return std::nullopt;
    const auto deadline = Clock::now() + wait;
    while (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        if ((errno != EWOULDBLOCK && errno != EINTR) || Clock::now() >= deadline) {
            ::close(descriptor);
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return DecisionLock(descriptor);
}

DecisionLock::~DecisionLock()
{
    if (descriptor_ >= 0)
        ::close(descriptor_);
}

ForwardOutcome forward(const fs::path& socket, const std::vector<std::string>& arguments,
                       std::chrono::milliseconds timeout)
{
    if (!fitsSocketAddress(socket))
        return ForwardOutcome::noInstance;
    Descriptor descriptor{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (descriptor.value < 0)
        return ForwardOutcome::noAnswer;
    switch (connectTo(descriptor.value, socket)) {
    case Connection::connected: break;
    case Connection::nobodyListens: return ForwardOutcome::noInstance;
    case Connection::failed: return ForwardOutcome::noAnswer;
    }
    ::fcntl(descriptor.value, F_SETFL, ::fcntl(descriptor.value, F_GETFL) | O_NONBLOCK);
    const auto deadline = Clock::now() + timeout;
    if (!sendAll(descriptor.value, instancemessage::encode(arguments), deadline))
        return ForwardOutcome::noAnswer;
    while (waitFor(descriptor.value, POLLIN, deadline)) {
        char answer = 0;
        const ssize_t received = ::recv(descriptor.value, &answer, 1, 0);
        if (received == 1)
            return answer == instancemessage::acknowledgement ? ForwardOutcome::forwarded : ForwardOutcome::noAnswer;
        if (received == 0 || (errno != EINTR && errno != EAGAIN))
            break;
    }
    return ForwardOutcome::noAnswer;
}

bool removeStaleSocket(const fs::path& socket)
{
    struct stat status {};
    if (::lstat(socket.c_str(), &status) != 0)
        return errno == ENOENT;
    if (!S_ISSOCK(status.st_mode))
        return false;
    Descriptor descriptor{::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0)};
    if (descriptor.value < 0 || connectTo(descriptor.value, socket) != Connection::nobodyListens)
        return false;
    return ::unlink(socket.c_str()) == 0 || errno == ENOENT;
}

std::vector<std::string> argumentsForRunningInstance(const std::vector<std::string>& arguments,
                                                     const fs::path& workingFolder)
{
    std::vector<std::string> result;
    result.reserve(arguments.size());
    for (const std::string& argument : arguments) {
        const fs::path path(argument);
        if (argumentKind(argument) != ArgumentKind::fileName || path.is_absolute())
            result.push_back(argument);
        else
            result.push_back((workingFolder / path).string());
    }
    return result;
}

} // namespace instancechannel
