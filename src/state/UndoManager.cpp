#include "state/UndoManager.h"

#include <stdexcept>

void UndoManager::registerUndo(Callback undo) {
    if (!performing()) redoStack_.clear();
    const bool loneEntry = groupingLevel_ == 0 && !groupsByEvent_;
    if (groupingLevel_ == 0) {
        openGroup_ = newGroup();
        groupingLevel_ = 1;
    }
    openGroup_.entries.push_back(std::move(undo));
    // Without grouping by event nobody would close a group opened here.
    if (loneEntry) closeTopGroup();
    changed(Change::registered);
}

void UndoManager::setActionName(std::string name) {
    if (groupingLevel_ > 0) {
        openGroup_.actionName = std::move(name);
    } else {
        auto& stack = undoing_ ? redoStack_ : undoStack_;
        if (stack.empty()) return;
        stack.back().actionName = std::move(name);
    }
    changed(Change::named);
}

bool UndoManager::canUndo() const {
    return !undoStack_.empty() || (groupingLevel_ > 0 && !performing() && !openGroup_.entries.empty());
}

std::string UndoManager::undoActionName() const {
    if (groupingLevel_ > 0 && !performing() && !openGroup_.entries.empty()) return openGroup_.actionName;
    return undoStack_.empty() ? std::string() : undoStack_.back().actionName;
}

std::string UndoManager::redoActionName() const {
    return redoStack_.empty() ? std::string() : redoStack_.back().actionName;
}

void UndoManager::undo() {
    if (performing()) throw std::logic_error("UndoManager::undo called while undoing or redoing");
    if (groupingLevel_ > 1) throw std::logic_error("UndoManager::undo called with a nested group open");
    if (groupingLevel_ == 1) closeTopGroup();
    if (!undoStack_.empty()) perform(Direction::undo);
}

void UndoManager::redo() {
    if (performing()) throw std::logic_error("UndoManager::redo called while undoing or redoing");
    if (groupingLevel_ > 1) throw std::logic_error("UndoManager::redo called with a nested group open");
    if (groupingLevel_ == 1) closeTopGroup();
    if (!redoStack_.empty()) perform(Direction::redo);
}

void UndoManager::beginGroup() {
    if (groupingLevel_ == 0) {
        openGroup_ = newGroup();
        // An explicit group nests inside the group of the current event.
        if (groupsByEvent_) groupingLevel_ = 1;
    }
    ++groupingLevel_;
}

void UndoManager::endGroup() {
    if (groupingLevel_ == 0) throw std::logic_error("UndoManager::endGroup without an open group");
    if (groupingLevel_ == 1 && performing())
        throw std::logic_error("UndoManager::endGroup would close the group of the running undo or redo");
    if (groupingLevel_ > 1) {
        --groupingLevel_;
        return;
    }
    closeTopGroup();
    changed(Change::grouped);
}

void UndoManager::endEventGroup() {
    if (!groupsByEvent_ || groupingLevel_ != 1 || performing()) return;
    closeTopGroup();
    changed(Change::grouped);
}

void UndoManager::removeAllActions() {
    // Without a history the saved contents can be found again only when they are the
    // current ones.
    savedPosition_ = isAtSavedPosition() ? 0 : unreachable;
    undoStack_.clear();
    redoStack_.clear();
    openGroup_ = Group{};
    changed(Change::cleared);
}

void UndoManager::markSavedPosition() { markSavedPosition(currentPosition()); }

void UndoManager::markSavedPosition(Position position) {
    savedPosition_ = position;
    changed(Change::savedPositionMarked);
}

UndoManager::Position UndoManager::currentPosition() const {
    if (groupingLevel_ > 0 && !performing() && !openGroup_.entries.empty()) return openGroup_.position;
    return undoStack_.empty() ? 0 : undoStack_.back().position;
}

void UndoManager::perform(Direction direction) {
    auto& source = direction == Direction::undo ? undoStack_ : redoStack_;
    const Group group = std::move(source.back());
    source.pop_back();

    (direction == Direction::undo ? undoing_ : redoing_) = true;
    // What the callbacks register forms the opposite step, which keeps this
    // step's name unless a callback names it otherwise, and its position, so that
    // undoing and redoing it return to the positions before.
    openGroup_ = Group{{}, group.actionName, group.position};
    groupingLevel_ = 1;
    const auto finish = [&] {
        groupingLevel_ = 1; // a callback may have left a nested group open
        closeTopGroup();
        undoing_ = redoing_ = false;
    };
    try {
        for (auto entry = group.entries.rbegin(); entry != group.entries.rend(); ++entry) (*entry)();
    } catch (...) {
        finish();
        throw;
    }
    finish();
    changed(direction == Direction::undo ? Change::undone : Change::redone);
}

void UndoManager::closeTopGroup() {
    groupingLevel_ = 0;
    Group group = std::exchange(openGroup_, Group{});
    // Empty groups are dropped, so undo never does nothing visible.
    if (group.entries.empty()) return;
    (undoing_ ? redoStack_ : undoStack_).push_back(std::move(group));
}

void UndoManager::changed(Change change) const {
    // During undo and redo the observers hear once, at the end.
    if (!performing()) observers_.notify(change);
}
