#include "shell/SingleInstance.h"

#include "shell/InstanceMessage.h"
#include "shell/Logger.h"

using namespace std::chrono_literals;
namespace fs = std::filesystem;

namespace {

// A start that finds no running instance waits up to decisionWait for another start that is
// deciding (from the moment that one found none until it listens). A start waits up to answerWait
// for the running instance to acknowledge, which it does as soon as its event loop turns.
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
    // Many arguments go in several messages, each acknowledged on its own.
    const auto groups =
        instancemessage::messageGroups(instancechannel::argumentsForRunningInstance(arguments, workingFolder()));
    std::size_t handedOver = 0;
    const auto handOver = [&] {
        for (; handedOver < groups.size(); ++handedOver) {
            const auto outcome = instancechannel::forward(*instance.socket_, groups[handedOver], answerWait);
            if (outcome != instancechannel::ForwardOutcome::forwarded)
                return outcome;
        }
        return instancechannel::ForwardOutcome::forwarded;
    };
    // A running instance takes the arguments of any number of starts at once: only a start that
    // finds none takes the decision lock, which decides which start becomes the instance.
    auto outcome = handOver();
    if (outcome == instancechannel::ForwardOutcome::noInstance && handedOver == 0) {
        instance.decision_ = instancechannel::DecisionLock::acquire(*instance.socket_, decisionWait);
        if (!instance.decision_) {
            instance.problem_ = "another start of the program did not finish starting";
            return instance;
        }
        // The start that held the lock may have become the instance meanwhile.
        outcome = handOver();
        if (outcome == instancechannel::ForwardOutcome::noInstance && handedOver == 0) {
            if (!instancechannel::removeStaleSocket(*instance.socket_)) {
                instance.problem_ = "something other than the program's socket is in the way: " + instance.socket_->string();
                instance.decision_.reset();
            }
            return instance;
        }
        instance.decision_.reset();
    }
    if (outcome == instancechannel::ForwardOutcome::forwarded) {
        instance.forwarded_ = true;
        instance.arguments_.clear();
        return instance;
    }
    instance.problem_ = "the running instance did not answer";
    std::size_t argumentsHandedOver = 0;
    for (std::size_t group = 0; group < handedOver; ++group)
        argumentsHandedOver += groups[group].size();
    instance.arguments_.erase(instance.arguments_.begin(), instance.arguments_.begin() + std::ptrdiff_t(argumentsHandedOver));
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
