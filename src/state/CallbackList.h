#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

// Identifies one registered callback so that it can be removed again.
struct ObserverToken {
    std::uint64_t value = 0;
    friend constexpr auto operator<=>(ObserverToken, ObserverToken) = default;
};

// Callbacks called in the order they were added. A callback may add or remove
// callbacks while it is being called: each call works on a snapshot of the
// list, and a callback removed meanwhile is skipped, so no callback runs after
// its owner has removed it (and perhaps gone away).
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;

    ObserverToken add(Callback callback) {
        ObserverToken token{++lastToken_};
        callbacks_.emplace(token, std::make_shared<const Callback>(std::move(callback)));
        return token;
    }

    // Removing a token that is not (or no longer) registered does nothing.
    void remove(ObserverToken token) { callbacks_.erase(token); }

    bool contains(ObserverToken token) const { return callbacks_.contains(token); }
    bool empty() const { return callbacks_.empty(); }
    std::size_t size() const { return callbacks_.size(); }

    template <class... CallArgs>
    void notify(CallArgs&&... args) const {
        if (callbacks_.empty()) return;
        // Shared ownership keeps a callback alive even when it removes itself.
        const std::vector<std::pair<ObserverToken, std::shared_ptr<const Callback>>> snapshot(
            callbacks_.begin(), callbacks_.end());
        for (const auto& [token, callback] : snapshot) {
            if (contains(token)) (*callback)(args...);
        }
    }

private:
    std::map<ObserverToken, std::shared_ptr<const Callback>> callbacks_;
    std::uint64_t lastToken_ = 0;
};
