#include "shell/SingleInstance.h"

#include "shell/InstanceMessage.h"
#include "shell/Logger.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A start waits this long for another start that is deciding, and for the running instance
// to acknowledge; the running instance answers as soon as its event loop turns.
constexpr auto decisionWait = 10s;
constexpr auto answerWait = 15s;

fs::path workingFolder()
{
    std::error_code error;
    fs::path folder = fs::current_path(error);
    return error ? fs::path("/") : folder;
}

} // namespace

SingleInstance SingleInstance::start(const Environment& environment, const std::vector<std::string>& arguments)
{
    SingleInstance instance;
    instance.arguments_ = arguments;
    instance.socket_ = instancechannel::socketPath(environment);
    if (!instance.socket_)
        return instance;
    instance.decision_ = instancechannel::DecisionLock::acquire(*instance.socket_, decisionWait);
    if (!instance.decision_) {
        instance.problem_ = "another start of the program did not finish starting";
        return instance;
    }
    // Many arguments go in several messages, each acknowledged on its own.
    const auto groups =
        instancemessage::messageGroups(instancechannel::argumentsForRunningInstance(arguments, workingFolder()));
    std::size_t handedOver = 0;
    for (const auto& group : groups) {
        const auto outcome = instancechannel::forward(*instance.socket_, group, answerWait);
        if (outcome == instancechannel::ForwardOutcome::forwarded) {
            handedOver += group.size();
            continue;
        }
        if (outcome == instancechannel::ForwardOutcome::noInstance && handedOver == 0) {
            if (!instancechannel::removeStaleSocket(*instance.socket_)) {
                instance.problem_ = "something other than the program's socket is in the way: " + instance.socket_->string();
                instance.decision_.reset();
            }
            return instance;
        }
        instance.problem_ = "the running instance did not answer";
        instance.decision_.reset();
        instance.arguments_.erase(instance.arguments_.begin(), instance.arguments_.begin() + std::ptrdiff_t(handedOver));
        return instance;
    }
    instance.forwarded_ = true;
    instance.arguments_.clear();
    instance.decision_.reset();
    return instance;
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::listen(InstanceServer::ArgumentsHandler handler, Logger& logger)
{
    if (!problem_.empty())
        logger.warning("Running on its own: " + problem_);
    if (!decision_)
        return;
    server_ = std::make_unique<InstanceServer>(std::move(handler), [&logger](std::size_t dropped) {
        logger.warning("Arguments of a later start dropped: too many wait already (" + std::to_string(dropped) +
                       " messages dropped so far)");
    });
    if (!server_->listen(*socket_)) {
        logger.warning("Cannot listen for later starts on " + socket_->string() + ": " +
                       server_->errorString().toStdString());
        server_.reset();
    }
    decision_.reset();
}
