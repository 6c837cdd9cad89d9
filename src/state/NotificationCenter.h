#pragma once

#include <any>
#include <functional>
#include <map>
#include <string>
#include <utility>

#include "state/CallbackList.h"

// The small payload a notification carries, keyed by name.
using NotificationUserInfo = std::map<std::string, std::any>;

struct Notification {
    std::string name;
    NotificationUserInfo userInfo;
};

// An in-process notification centre: observers register for a notification
// name and are called synchronously, in the order they registered, whenever a
// notification of that name is posted. Main thread only; nothing is locked.
class NotificationCenter {
public:
    using Observer = std::function<void(const Notification&)>;

    // The process-wide centre. It is never destroyed, so registrations held by
    // other long-lived objects can always be removed safely.
    static NotificationCenter& defaultCenter();

    ObserverToken addObserver(std::string name, Observer observer);
    // Removing a token that is not registered does nothing.
    void removeObserver(ObserverToken token);

    void post(const Notification& notification) const;
    void post(std::string name, NotificationUserInfo userInfo = {}) const;

    std::size_t observerCount() const { return observers_.size(); }

private:
    CallbackList<const Notification&> observers_;
};

// Keeps one observer registered for as long as it lives.
class NotificationObservation {
public:
    NotificationObservation() = default;
    NotificationObservation(NotificationCenter& center, std::string name, NotificationCenter::Observer observer)
        : center_(&center), token_(center.addObserver(std::move(name), std::move(observer))) {}
    NotificationObservation(NotificationObservation&& other) noexcept { *this = std::move(other); }
    NotificationObservation& operator=(NotificationObservation&& other) noexcept {
        if (this != &other) {
            reset();
            center_ = std::exchange(other.center_, nullptr);
            token_ = other.token_;
        }
        return *this;
    }
    NotificationObservation(const NotificationObservation&) = delete;
    NotificationObservation& operator=(const NotificationObservation&) = delete;
    ~NotificationObservation() { reset(); }

    void reset() {
        if (center_) std::exchange(center_, nullptr)->removeObserver(token_);
    }

private:
    NotificationCenter* center_ = nullptr;
    ObserverToken token_;
};
