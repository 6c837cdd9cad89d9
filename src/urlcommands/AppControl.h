#pragma once

#include "urlcommands/ActionParser.h"
#include "urlcommands/StringAction.h"

#include <variant>

// The subject of application-control actions: the running program itself.
struct RunningApplication {
    friend bool operator==(RunningApplication, RunningApplication) { return true; }
};

// app/control/terminate. Nothing in the program acts on it: whoever receives one decides.
class AppControlAction {
public:
    enum class Command { terminate };

    explicit AppControlAction(Command verb) : verb_(verb) {}

    const Module& module() const { return Module::app(); }
    RunningApplication subject() const { return {}; }
    Command verb() const { return verb_; }
    std::monostate object() const { return {}; }
    std::optional<Payload> payload() const { return std::nullopt; }

    // There is one command, so all are equal.
    friend bool operator==(const AppControlAction&, const AppControlAction&) { return true; }

private:
    Command verb_;
};

// Accepts app/control/terminate, each word in any case.
struct AppControlParser {
    using Input = StringAction;
    using Output = AppControlAction;

    AppControlAction parse(const StringAction& action) const;
};

static_assert(ActionParser<AppControlParser>);
