#include "state/NotificationCenter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string alignmentChanged = "CV Alignment Was Changed";

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenter center;
    std::vector<std::string> calls;

    NotificationCenter::Observer record(std::string label) {
        return [this, label](const Notification& n) { calls.push_back(label + ":" + n.name); };
    }
};

TEST_F(NotificationCenterTest, PostReachesTheObserversOfThatNameInRegistrationOrder) {
    center.addObserver(alignmentChanged, record("a"));
    center.addObserver("Other", record("b"));
    center.addObserver(alignmentChanged, record("c"));

    center.post(alignmentChanged);
    center.post("Nobody listens");

    EXPECT_EQ(calls, (std::vector<std::string>{"a:" + alignmentChanged, "c:" + alignmentChanged}));
}

TEST_F(NotificationCenterTest, ObserversReceiveTheUserInfo) {
    std::any received;
    center.addObserver("Window", [&](const Notification& n) { received = n.userInfo.at("windowID"); });

    center.post("Window", {{"windowID", 42}});

    EXPECT_EQ(std::any_cast<int>(received), 42);
}

TEST_F(NotificationCenterTest, RemovedObserversHearNothing) {
    const auto token = center.addObserver("N", record("a"));
    center.addObserver("N", record("b"));

    center.removeObserver(token);
    center.removeObserver(token);
    center.removeObserver(ObserverToken{999});
    center.post("N");

    EXPECT_EQ(calls, (std::vector<std::string>{"b:N"}));
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST_F(NotificationCenterTest, ChangesDuringPostingTakeEffectForLaterObserversOnly) {
    ObserverToken first, last;
    first = center.addObserver("N", [&](const Notification&) {
        calls.push_back("first");
        center.removeObserver(first); // itself: it finishes this call
        center.removeObserver(last);  // one not yet called: skipped
        center.addObserver("N", record("added"));
    });
    center.addObserver("N", record("middle"));
    last = center.addObserver("N", record("last"));

    center.post("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"first", "middle:N"}));

    calls.clear();
    center.post("N");
    EXPECT_EQ(calls, (std::vector<std::string>{"middle:N", "added:N"}));
}

TEST_F(NotificationCenterTest, ObservationRemovesItsObserverWhenItEnds) {
    NotificationObservation outer;
    {
        NotificationObservation inner(center, "N", record("a"));
        outer = std::move(inner);
    }
    center.post("N");
    outer.reset();
    center.post("N");

    EXPECT_EQ(calls, (std::vector<std::string>{"a:N"}));
    EXPECT_EQ(center.observerCount(), 0u);
}

TEST(DefaultNotificationCenterTest, IsOneCentreForTheProcess) {
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}

} // namespace
