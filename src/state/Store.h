#pragma once

#include <algorithm>
#include <concepts>
#include <functional>
#include <memory>
#include <optional>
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
// A state, once made, never changes: the store holds it behind a shared
// pointer to const, so handing it to any number of subscribers, to the
// middleware or to a caller that keeps it copies nothing. A holder of the
// pointer keeps that state alive and unchanged after the store moved on.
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
    using StatePointer = std::shared_ptr<const State>;
    using Dispatch = std::function<void(const Action&)>;
    using GetState = std::function<const StatePointer&()>;
    // Given the action and the current state (null before the first one).
    using Reducer = std::function<State(const Action&, const State*)>;
    using Middleware = std::function<std::function<Dispatch(Dispatch next)>(Dispatch dispatch, GetState getState)>;
    using Subscriber = StoreSubscriber<State>;

    // Without a state the store dispatches its initial action through the
    // whole chain at once, so it holds the reducer's first state on return.
    // `skipRepeats` keeps subscribers from hearing a state equal to the one
    // before; it applies only to states that can be compared for equality.
    Store(Reducer reducer, std::optional<State> state, std::vector<Middleware> middleware, bool skipRepeats = true)
        : reducer_(std::move(reducer)), skipRepeats_(skipRepeats) {
        if (state) state_ = std::make_shared<const State>(std::move(*state));
        Dispatch chain = [this](const Action& action) { reduceAndPublish(action); };
        const Dispatch dispatch = [this](const Action& action) { this->dispatch(action); };
        const GetState getState = [this]() -> const StatePointer& { return state_; };
        for (auto it = middleware.rbegin(); it != middleware.rend(); ++it) chain = (*it)(dispatch, getState)(std::move(chain));
        chain_ = std::move(chain);
        if (!state_) this->dispatch(InitialActionFactory<Action>::make());
    }

    Store(const Store&) = delete;
    Store& operator=(const Store&) = delete;

    void dispatch(const Action& action) { chain_(action); }

    // The current state; null only while the store makes its first one.
    const StatePointer& state() const { return state_; }

    // Subscribers hear of each state in the order they subscribed. Subscribing
    // a subscriber twice keeps it once, in its first place, and does not hand it
    // the state again. The subscriber must unsubscribe before it dies.
    void subscribe(Subscriber& subscriber) {
        if (isSubscribed(subscriber)) return;
        subscribers_.push_back(&subscriber);
        if (state_) {
            const StatePointer current = state_;
            {
                const Publishing publishing(*this);
                subscriber.receiveState(*current);
            }
            runAfterPublishing();
        }
    }
    void unsubscribe(Subscriber& subscriber) { std::erase(subscribers_, &subscriber); }
    bool isSubscribed(const Subscriber& subscriber) const {
        return std::ranges::find(subscribers_, &subscriber) != subscribers_.end();
    }

    // Runs the step once the store has handed its state to every subscriber: at once when it
    // is handing none out, else as soon as the outermost hand-out has ended. A subscriber that
    // dispatches because of a state it was handed does it this way when every subscriber is to
    // hear of that state first.
    void afterPublishing(std::function<void()> step) {
        afterPublishing_.push_back(std::move(step));
        runAfterPublishing();
    }

private:
    void reduceAndPublish(const Action& action) {
        auto next = std::make_shared<const State>(reducer_(action, state_.get()));
        bool repeated = false;
        if constexpr (std::equality_comparable<State>) repeated = skipRepeats_ && state_ && *state_ == *next;
        state_ = std::move(next);
        if (!repeated) publish();
    }

    void publish() {
        {
            const Publishing publishing(*this);
            // A subscriber may subscribe or unsubscribe others (or itself) while it
            // is handed the state: work on a copy of the list, and skip those removed
            // meanwhile. A subscriber may also dispatch; each subscriber is then
            // handed the newest state, so none is left with an older one last, and
            // the state it was handed stays alive and unchanged while it runs.
            const std::vector<Subscriber*> snapshot = subscribers_;
            for (Subscriber* subscriber : snapshot) {
                if (!isSubscribed(*subscriber)) continue;
                const StatePointer current = state_;
                subscriber->receiveState(*current);
            }
        }
        runAfterPublishing();
    }

    // Counts the hand-outs under way, also when a subscriber throws.
    class Publishing {
    public:
        explicit Publishing(Store& store) : store_(store) { ++store_.publishing_; }
        ~Publishing() { --store_.publishing_; }
        Publishing(const Publishing&) = delete;
        Publishing& operator=(const Publishing&) = delete;

    private:
        Store& store_;
    };

    void runAfterPublishing() {
        // In the order asked; a step may dispatch, and what that asks for runs after it.
        while (publishing_ == 0 && !afterPublishing_.empty()) {
            std::function<void()> step = std::move(afterPublishing_.front());
            afterPublishing_.erase(afterPublishing_.begin());
            step();
        }
    }

    Reducer reducer_;
    StatePointer state_;
    bool skipRepeats_;
    Dispatch chain_;
    // A store has a few subscribers: a list searched from the front serves.
    std::vector<Subscriber*> subscribers_;
    int publishing_ = 0;
    std::vector<std::function<void()>> afterPublishing_;
};
