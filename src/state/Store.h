#pragma once

#include <concepts>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

// The action a store dispatches to itself when it is created without a state,
// so that the reducer, given no state, answers with the first one.
struct StoreInitialAction {
    std::string text() const { return "StoreInitialAction()"; }
};

// How a store makes its initial action. Works for any action type that can be
// made from a StoreInitialAction; specialise it for action types that cannot.
template <class Action>
struct InitialActionFactory {
    static Action make()
        requires std::constructible_from<Action, StoreInitialAction>
    {
        return Action(StoreInitialAction{});
    }
};

// Receives the store's state: the current one when it subscribes, then the
// state after every dispatch, changed or not.
template <class State>
class StoreSubscriber {
public:
    virtual ~StoreSubscriber() = default;
    virtual void receiveState(const State& state) = 0;
};

// A unidirectional state store. Every change is an action dispatched to the
// store: it runs through the middleware in list order, and the end of the
// chain hands it with the current state (or none) to the reducer, keeps the
// result as the new state and hands that to every subscriber.
//
// A middleware gets the store's dispatch function and a state getter and
// returns a function that, given the next function of the chain, returns the
// function that handles one action:
//     (dispatch, getState) -> (next) -> (action) -> void
// Dispatching through `dispatch` starts again at the top of the chain.
//
// Main thread only. The store hands `this` to its middleware, so it can be
// neither copied nor moved.
template <class State, class Action>
class Store {
public:
    using Dispatch = std::function<void(const Action&)>;
    using GetState = std::function<const std::optional<State>&()>;
    using Reducer = std::function<State(const Action&, const std::optional<State>&)>;
    using Middleware = std::function<std::function<Dispatch(Dispatch next)>(Dispatch dispatch, GetState getState)>;
    using Subscriber = StoreSubscriber<State>;

    // Without a state the store dispatches its initial action through the
    // whole chain at once, so it holds the reducer's first state on return.
    // `skipRepeats` keeps subscribers from hearing a state equal to the one
    // before; it applies only to states that can be compared for equality.
    Store(Reducer reducer, std::optional<State> state, std::vector<Middleware> middleware, bool skipRepeats = true)
        : reducer_(std::move(reducer)), state_(std::move(state)), skipRepeats_(skipRepeats) {
        Dispatch chain = [this](const Action& action) { reduceAndPublish(action); };
        const Dispatch dispatch = [this](const Action& action) { this->dispatch(action); };
        const GetState getState = [this]() -> const std::optional<State>& { return state_; };
        for (auto it = middleware.rbegin(); it != middleware.rend(); ++it) chain = (*it)(dispatch, getState)(std::move(chain));
        chain_ = std::move(chain);
        if (!state_) this->dispatch(InitialActionFactory<Action>::make());
    }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void dispatch(const Action& action) { chain_(action); }

    const std::optional<State>& state() const { return state_; }

    // Set semantics: subscribing a subscriber twice keeps it once and does not
    // hand it the state again. The subscriber must unsubscribe before it dies.
    void subscribe(Subscriber& subscriber) {
        if (subscribers_.insert(&subscriber).second && state_) subscriber.receiveState(*state_);
    }
    void unsubscribe(Subscriber& subscriber) { subscribers_.erase(&subscriber); }
    bool isSubscribed(const Subscriber& subscriber) const {
        return subscribers_.contains(&subscriber);
    }

private:
    void reduceAndPublish(const Action& action) {
        State next = reducer_(action, state_);
        bool repeated = false;
        if constexpr (std::equality_comparable<State>) repeated = skipRepeats_ && state_ && *state_ == next;
        state_ = std::move(next);
        if (!repeated) publish();
    }

    void publish() {
        // A subscriber may subscribe or unsubscribe others (or itself) while it
        // is handed the state: work on a copy of the set, and skip those removed
        // meanwhile. A subscriber may also dispatch; each subscriber is then
        // handed the newest state, so none is left with an older one last, and
        // its own copy does not change under it while it runs.
        const std::vector<Subscriber*> snapshot(subscribers_.begin(), subscribers_.end());
        for (Subscriber* subscriber : snapshot) {
            if (!subscribers_.contains(subscriber)) continue;
            const State current = *state_;
            subscriber->receiveState(current);
        }
    }

    Reducer reducer_;
    std::optional<State> state_;
    bool skipRepeats_;
    Dispatch chain_;
    std::set<Subscriber*, std::less<>> subscribers_;
};
