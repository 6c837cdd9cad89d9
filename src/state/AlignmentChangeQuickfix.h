#pragma once

#include "state/NotificationCenter.h"

// Tells the table view that a column alignment may have changed since it last drew: it
// observes the alignment-change notification for its whole life and keeps a flag, which the
// view reads when it next draws (reloading fully when set) and then resets.
class AlignmentChangeQuickfix {
public:
    // `notifications` is the centre the document's store posts on.
    explicit AlignmentChangeQuickfix(NotificationCenter& notifications);
    // The observation refers to this object, so it stays where it was made.
    AlignmentChangeQuickfix(const AlignmentChangeQuickfix&) = delete;
    AlignmentChangeQuickfix& operator=(const AlignmentChangeQuickfix&) = delete;

    bool hasPendingChanges() const { return hasPendingChanges_; }
    void setHasPendingChanges(bool pending) { hasPendingChanges_ = pending; }
    void markPending() { hasPendingChanges_ = true; }
    void reset() { hasPendingChanges_ = false; }

    // Called by the notification centre; the notification's content does not matter.
    void alignmentDidChange(const Notification&) { markPending(); }

private:
    bool hasPendingChanges_ = false;
    NotificationObservation observation_;
};
