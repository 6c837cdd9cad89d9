#include "state/NotificationCenter.h"

#include <utility>

NotificationCenter& NotificationCenter::defaultCenter() {
    // Deliberately never destroyed: observers removed during static
    // destruction must still find their centre.
    static auto* center = new NotificationCenter;
    return *center;
}

ObserverToken NotificationCenter::addObserver(std::string name, Observer observer) {
    // One list for all names keeps posting in registration order and removal
    // by token simple; a process has only a handful of observers.
    return observers_.add([name = std::move(name), observer = std::move(observer)](const Notification& n) {
        if (n.name == name) observer(n);
    });
}

void NotificationCenter::removeObserver(ObserverToken token) { observers_.remove(token); }

void NotificationCenter::post(const Notification& notification) const { observers_.notify(notification); }

void NotificationCenter::post(std::string name, NotificationUserInfo userInfo) const {
    post(Notification{std::move(name), std::move(userInfo)});
}
