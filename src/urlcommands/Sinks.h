#pragma once

#include "urlcommands/UserDefaultsActions.h"

#include <functional>

// Receives actions of one type and applies them somewhere.
template <class S>
concept Sink = Action<typename S::ActionType> && requires(S& sink, const typename S::ActionType& action) {
    sink.receive(action);
};

// A sink made from a function, or from another sink (kept as a copy).
template <Action A>
class AnySink {
public:
    using ActionType = A;

    explicit AnySink(std::function<void(const A&)> base) : base_(std::move(base)) {}
    template <Sink S>
        requires std::same_as<typename S::ActionType, A>
    explicit AnySink(S sink) : base_([sink = std::move(sink)](const A& action) mutable { sink.receive(action); })
    {
    }

    void receive(const A& action) { base_(action); }

private:
    std::function<void(const A&)> base_;
};

// Applies each action to a settings store, which must outlive the sink.
template <class A>
    requires Action<A> && UserDefaultsApplicable<A>
class UserDefaultsActionSink {
public:
    using ActionType = A;

    explicit UserDefaultsActionSink(SettingsStore& defaults) : defaults_(&defaults) {}

    void receive(const A& action) { action.apply(*defaults_); }

private:
    SettingsStore* defaults_;
};
