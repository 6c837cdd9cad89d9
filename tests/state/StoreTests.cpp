#include "state/Store.h"

#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

namespace {

struct Add { int amount; };
struct Ping {};
using TestAction = std::variant<StoreInitialAction, Add, Ping>;

std::string name(const TestAction& action) {
    if (std::holds_alternative<StoreInitialAction>(action)) return std::get<StoreInitialAction>(action).text();
    if (const auto* add = std::get_if<Add>(&action)) return "Add " + std::to_string(add->amount);
    return "Ping";
}

// Like the document state: no equality, so every dispatch reaches subscribers.
struct Counter {
    int value = 0;
};

using CounterStore = Store<Counter, TestAction>;

class StoreTest : public ::testing::Test {
protected:
    std::vector<std::string> trace;

    CounterStore::Reducer reducer() {
        return [this](const TestAction& action, const Counter* state) {
            trace.push_back("reduce " + name(action) + (state ? "" : " without state"));
            if (!state) return Counter{100};
            Counter next = *state;
            if (const auto* add = std::get_if<Add>(&action)) next.value += add->amount;
            return next;
        };
    }

    CounterStore::Middleware recorder(std::string label) {
        return [this, label](CounterStore::Dispatch, CounterStore::GetState) {
            return [this, label](CounterStore::Dispatch next) {
                return [this, label, next](const TestAction& action) {
                    trace.push_back(label + " " + name(action));
                    next(action);
                    trace.push_back(label + " done");
                };
            };
        };
    }
};

struct Recorder : StoreSubscriber<Counter> {
    std::vector<int> received;
    std::function<void(const Counter&)> onReceive;
    void receiveState(const Counter& state) override {
        received.push_back(state.value);
        if (onReceive) onReceive(state);
    }
};

TEST_F(StoreTest, WithoutStateDispatchesItsInitialActionThroughTheWholeChain) {
    CounterStore store(reducer(), std::nullopt, {recorder("first"), recorder("second")}, true);

    ASSERT_TRUE(store.state());
    EXPECT_EQ(store.state()->value, 100);
    EXPECT_EQ(trace, (std::vector<std::string>{"first StoreInitialAction()", "second StoreInitialAction()",
                                               "reduce StoreInitialAction() without state", "second done",
                                               "first done"}));
}

TEST_F(StoreTest, WithStateKeepsItAndDispatchesNothing) {
    CounterStore store(reducer(), Counter{7}, {recorder("first")}, true);

    EXPECT_EQ(store.state()->value, 7);
    EXPECT_TRUE(trace.empty());
}

TEST_F(StoreTest, MiddlewareRunsInListOrderBeforeTheReducer) {
    CounterStore store(reducer(), Counter{0}, {recorder("a"), recorder("b"), recorder("c")}, true);

    store.dispatch(Add{2});

    EXPECT_EQ(trace, (std::vector<std::string>{"a Add 2", "b Add 2", "c Add 2", "reduce Add 2", "c done",
                                               "b done", "a done"}));
    EXPECT_EQ(store.state()->value, 2);
}

TEST_F(StoreTest, DispatchFromMiddlewareStartsAgainAtTheTop) {
    // Like the undo registration: the second middleware dispatches an action of
    // its own before passing the one it handles on.
    CounterStore::Middleware dispatcher = [this](CounterStore::Dispatch dispatch, CounterStore::GetState) {
        return [this, dispatch](CounterStore::Dispatch next) {
            return [this, dispatch, next](const TestAction& action) {
                trace.push_back("dispatcher " + name(action));
                if (std::holds_alternative<Add>(action)) dispatch(Ping{});
                next(action);
            };
        };
    };
    CounterStore store(reducer(), Counter{0}, {recorder("first"), dispatcher}, true);

    store.dispatch(Add{1});

    EXPECT_EQ(trace, (std::vector<std::string>{"first Add 1", "dispatcher Add 1", "first Ping", "dispatcher Ping",
                                               "reduce Ping", "first done", "reduce Add 1", "first done"}));
}

TEST_F(StoreTest, MiddlewareReadsTheStateBeforeTheReducerRuns) {
    std::vector<int> seen;
    CounterStore::Middleware reader = [&seen](CounterStore::Dispatch, CounterStore::GetState getState) {
        return [&seen, getState](CounterStore::Dispatch next) {
            return [&seen, getState, next](const TestAction& action) {
                seen.push_back(getState() ? getState()->value : -1);
                next(action);
                seen.push_back(getState()->value);
            };
        };
    };
    CounterStore store(reducer(), std::nullopt, {reader}, true);
    store.dispatch(Add{5});

    EXPECT_EQ(seen, (std::vector<int>{-1, 100, 100, 105}));
}

TEST_F(StoreTest, SubscribersGetTheCurrentStateAtOnceAndEveryStateAfter) {
    CounterStore store(reducer(), std::nullopt, {}, true);
    Recorder subscriber;

    store.subscribe(subscriber);
    store.dispatch(Ping{}); // changes nothing, still published
    store.dispatch(Ping{});
    store.dispatch(Add{1});
    store.unsubscribe(subscriber);
    store.dispatch(Add{1});

    EXPECT_EQ(subscriber.received, (std::vector<int>{100, 100, 100, 101}));
    EXPECT_FALSE(store.isSubscribed(subscriber));
}

// Whatever their addresses: here the later subscribers lie at lower addresses.
TEST_F(StoreTest, SubscribersHearOfEachStateInTheOrderTheySubscribed) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    Recorder recorders[4];
    std::vector<int> order;
    for (int i = 0; i < 4; ++i)
        recorders[i].onReceive = [&order, i](const Counter&) { order.push_back(i); };
    for (int i : {3, 1, 0, 2})
        store.subscribe(recorders[i]);
    order.clear();

    store.dispatch(Add{1});
    EXPECT_EQ(order, (std::vector<int>{3, 1, 0, 2}));

    // Subscribing again keeps the first place; leaving and coming back goes to the end.
    store.subscribe(recorders[1]);
    store.unsubscribe(recorders[0]);
    store.subscribe(recorders[0]);
    order.clear();
    store.dispatch(Add{1});
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2, 0}));
}

TEST_F(StoreTest, SubscribingTwiceKeepsOne) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    Recorder subscriber;

    store.subscribe(subscriber);
    store.subscribe(subscriber);
    store.dispatch(Add{1});
    store.unsubscribe(subscriber);
    store.dispatch(Add{1});

    EXPECT_EQ(subscriber.received, (std::vector<int>{0, 1}));
}

TEST_F(StoreTest, SubscribersMayUnsubscribeDuringNotification) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    Recorder first, second;
    store.subscribe(first);
    store.subscribe(second);
    first.received.clear();
    second.received.clear();
    // The one handed the state first removes both; the other, removed
    // meanwhile, is skipped.
    first.onReceive = second.onReceive = [&](const Counter&) {
        store.unsubscribe(first);
        store.unsubscribe(second);
    };

    store.dispatch(Add{1});
    store.dispatch(Add{1});

    EXPECT_EQ(first.received.size() + second.received.size(), 1u);
    EXPECT_EQ(first.received.size(), 1u) << "the first to subscribe is handed it first";
}

TEST_F(StoreTest, SubscriberThatDispatchesLeavesEveryoneWithTheNewestState) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    Recorder first, second;
    const auto dispatchOnce = [&](const Counter& state) {
        if (state.value == 1) store.dispatch(Add{1});
    };
    first.onReceive = second.onReceive = dispatchOnce;
    store.subscribe(first);
    store.subscribe(second);

    store.dispatch(Add{1});

    EXPECT_EQ(store.state()->value, 2);
    EXPECT_EQ(first.received.back(), 2);
    EXPECT_EQ(second.received.back(), 2);
}

// A step a subscriber asks for while handed a state runs once every subscriber has heard of
// that state, also when the subscriber dispatched on its own meanwhile; asked for outside a
// hand-out, it runs at once.
TEST_F(StoreTest, StepsAfterPublishingRunOnceEverySubscriberHasTheState) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    Recorder first, second;
    std::vector<std::string> heard;
    first.onReceive = [&](const Counter& state) {
        heard.push_back("first " + std::to_string(state.value));
        if (state.value == 1) {
            store.afterPublishing([&] { store.dispatch(Add{10}); });
            store.dispatch(Add{1});
        }
    };
    second.onReceive = [&](const Counter& state) { heard.push_back("second " + std::to_string(state.value)); };
    store.subscribe(first);
    store.subscribe(second);
    heard.clear();

    store.dispatch(Add{1});

    EXPECT_EQ(heard, (std::vector<std::string>{"first 1", "first 2", "second 2", "second 2", "first 12", "second 12"}));
    bool ran = false;
    store.afterPublishing([&] { ran = true; });
    EXPECT_TRUE(ran);
}

TEST_F(StoreTest, EverySubscriberIsHandedTheStoresOwnStateWithoutACopy) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    std::vector<const Counter*> handed;
    Recorder first, second, third;
    for (Recorder* subscriber : {&first, &second, &third}) {
        subscriber->onReceive = [&](const Counter& state) { handed.push_back(&state); };
        store.subscribe(*subscriber);
    }
    handed.clear();

    store.dispatch(Add{1});

    EXPECT_EQ(handed, (std::vector<const Counter*>(3, store.state().get())));
}

TEST_F(StoreTest, AHeldStateOutlivesLaterDispatchesUnchanged) {
    CounterStore store(reducer(), Counter{0}, {}, true);
    const CounterStore::StatePointer held = store.state();
    Recorder subscriber;
    // The subscriber dispatches while it is handed the state; what it was handed stays.
    subscriber.onReceive = [&](const Counter& state) {
        if (state.value == 1) {
            store.dispatch(Add{10});
            EXPECT_EQ(state.value, 1);
        }
    };
    store.subscribe(subscriber);

    store.dispatch(Add{1});

    EXPECT_EQ(held->value, 0);
    EXPECT_EQ(store.state()->value, 11);
    EXPECT_EQ(subscriber.received, (std::vector<int>{0, 1, 11}));
}

struct RepeatCase {
    bool skipRepeats;
    int amount;
    std::size_t expectedReceipts;
};

class StoreRepeatTest : public ::testing::TestWithParam<RepeatCase> {};

TEST_P(StoreRepeatTest, SkipsRepeatedStatesOnlyWhenAskedAndComparable) {
    const auto& c = GetParam();
    using IntStore = Store<int, TestAction>;
    IntStore store(
        [](const TestAction& action, const int* state) {
            const auto* add = std::get_if<Add>(&action);
            return (state ? *state : 0) + (add ? add->amount : 0);
        },
        std::nullopt, {}, c.skipRepeats);
    struct IntRecorder : StoreSubscriber<int> {
        std::size_t count = 0;
        void receiveState(const int&) override { ++count; }
    } subscriber;
    store.subscribe(subscriber);
    subscriber.count = 0;

    store.dispatch(Add{c.amount});

    EXPECT_EQ(subscriber.count, c.expectedReceipts);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoreRepeatTest,
                         ::testing::Values(RepeatCase{true, 0, 0}, RepeatCase{true, 1, 1},
                                           RepeatCase{false, 0, 1}, RepeatCase{false, 1, 1}));

} // namespace
