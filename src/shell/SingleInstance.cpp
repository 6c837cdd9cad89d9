#include "shell/SingleInstance.h"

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
    instance.socket_ = instancechannel::socketPath(environment);
    if (!instance.socket_)
        return instance;
    instance.decision_ = instancechannel::DecisionLock::acquire(*instance.socket_, decisionWait);
    if (!instance.decision_) {
        instance.problem_ = "another start of the program did not finish starting";
        return instance;
    }
    switch (instancechannel::forward(*instance.socket_,
                                     instancechannel::argumentsForRunningInstance(arguments, workingFolder()),
                                     answerWait)) {
    case instancechannel::ForwardOutcome::forwarded:
        instance.forwarded_ = true;
        instance.decision_.reset();
        break;
    case instancechannel::ForwardOutcome::noAnswer:
        instance.problem_ = "the running instance did not answer";
        instance.decision_.reset();
        break;
    case instancechannel::ForwardOutcome::noInstance:
        if (!instancechannel::removeStaleSocket(*instance.socket_)) {
            instance.problem_ = "something other than the program's socket is in the way: " + instance.socket_->string();
            instance.decision_.reset();
        }
        break;
    }
    return instance;
}

SingleInstance::~SingleInstance() = default;

void SingleInstance::listen(InstanceServer::ArgumentsHandler handler, Logger& logger)
{
    if (!problem_.empty())
        logger.warning("Running on its own: " + problem_);
    if (!decision_)
        return;
    server_ = std::make_unique<InstanceServer>(std::move(handler));
    if (!server_->listen(*socket_)) {
        logger.warning("Cannot listen for later starts on " + socket_->string() + ": " +
                       server_->errorString().toStdString());
        server_.reset();
    }
    decision_.reset();
}
