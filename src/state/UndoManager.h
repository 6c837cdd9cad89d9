#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "state/CallbackList.h"

// A document's undo history: a stack of groups to undo and a stack of groups
// to redo, each group a list of undo callbacks with one action name.
//
// Undoing a group runs its callbacks, newest first, while `isUndoing` is true;
// whatever they register meanwhile forms the matching group on the redo stack,
// which takes over the undone group's action name. Redoing mirrors this onto
// the undo stack. So an undo callback that dispatches the inverse and then
// registers the way back makes an entry that can be undone and redone without
// end, and the menus can show "Undo X" and then "Redo X".
//
// Grouping by event (on by default): the first registration of a turn of the
// event loop opens a group, and the application closes it with
// `endEventGroup()` once per turn. Explicit groups nest inside it. The history
// has no length limit. Main thread only.
//
// The position of the history is the group that undo would act on (an open
// group with entries counts), or none. Undoing a group and redoing it again
// returns to the same position; a new group is a position never seen before.
// The document marks the position at which it was saved and is edited exactly
// while the history stands elsewhere: undoing back to the mark makes it
// unedited, and once the marked position can no longer be reached (its group
// was dropped from the redo stack, or the history was forgotten after edits)
// it stays edited until it is saved again.
class UndoManager {
public:
    using Callback = std::function<void()>;

    enum class Change { registered, undone, redone, named, grouped, cleared, savedPositionMarked };

    UndoManager() = default;
    UndoManager(const UndoManager&) = delete;
    UndoManager& operator=(const UndoManager&) = delete;

    // Adds a callback to the open group, opening one when none is. Outside
    // undo and redo it also clears the redo stack.
    void registerUndo(Callback undo);
    // Names the open group, or without one the group last closed (on the redo
    // stack while undoing).
    void setActionName(std::string name);

    bool isUndoing() const { return undoing_; }
    bool isRedoing() const { return redoing_; }

    bool canUndo() const;
    bool canRedo() const { return !redoStack_.empty(); }
    // The names of the groups that undo and redo would act on, or "".
    std::string undoActionName() const;
    std::string redoActionName() const;

    // Closes the event group when it is the only one open, then undoes the
    // newest group. Does nothing when there is nothing to undo. A nested group
    // still open, or a call from inside undo or redo, is a programming error
    // (std::logic_error).
    void undo();
    void redo();

    void beginGroup();
    void endGroup();
    std::size_t groupingLevel() const { return groupingLevel_; }
    bool groupsByEvent() const { return groupsByEvent_; }
    void setGroupsByEvent(bool on) { groupsByEvent_ = on; }
    // Called by the application once per turn of its event loop.
    void endEventGroup();

    // Forgets both stacks and what the open group holds so far.
    void removeAllActions();

    // Where the history stands: a position that a write begun now can mark as saved once it has
    // ended, edits made meanwhile counting as edits.
    using Position = std::uint64_t;
    Position position() const { return currentPosition(); }

    // Marks the current position, or one taken earlier, as the one the document was saved at.
    void markSavedPosition();
    void markSavedPosition(Position position);
    bool isAtSavedPosition() const { return savedPosition_ == currentPosition(); }

    std::size_t undoCount() const { return undoStack_.size(); }
    std::size_t redoCount() const { return redoStack_.size(); }

    // Told after every change of the stacks or names (once per undo or redo,
    // not per callback), so menus and the document's edited state can follow.
    ObserverToken addObserver(std::function<void(Change)> observer) { return observers_.add(std::move(observer)); }
    void removeObserver(ObserverToken token) { observers_.remove(token); }

private:
    // 0 is the position of an empty undo stack; groups are numbered from 1 on.
    static constexpr Position unreachable = Position(-1);

    struct Group {
        std::vector<Callback> entries;
        std::string actionName;
        Position position = 0;
    };
    enum class Direction { undo, redo };

    Group newGroup() { return Group{{}, {}, ++lastPosition_}; }
    Position currentPosition() const;

    void perform(Direction direction);
    void closeTopGroup();
    void changed(Change change) const;
    bool performing() const { return undoing_ || redoing_; }

    std::vector<Group> undoStack_;
    std::vector<Group> redoStack_;
    Group openGroup_;
    std::size_t groupingLevel_ = 0;
    bool groupsByEvent_ = true;
    bool undoing_ = false;
    bool redoing_ = false;
    Position lastPosition_ = 0;
    Position savedPosition_ = 0;
    CallbackList<Change> observers_;
};
