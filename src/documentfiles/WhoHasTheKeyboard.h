#pragma once

#include <functional>

class QDialog;
class QWidget;

// Who has the keyboard. The rule: the keyboard is where the user put it. It moves with the user
// (a click, the window manager's switch, a command that asked for a dialog or a window, a close
// or quit that waits for a question), never because the program put something up on its own.
// Every place that hands the keyboard to one of the program's windows does so through here.
//
// - What the program puts up on its own account, not in answer to the user's last move (a
//   question about another program's change, an autosave's question, a failure told as work
//   ends: `DocumentAlert::shownOnItsOwn`), shows at once only where the user is in its window
//   (or in none). Elsewhere - in another of the program's windows or in another program - it waits unseen
//   while its window asks for the user's attention (the window system's urgency), and shows once
//   the user goes to that window, or once a close or quit that needs its answer brings it
//   forward (DialogsOnWindow::bringForward). No key typed elsewhere can reach it: it is not there.
// - A request for the keyboard (a progress that stands for work on its window, the dialog up on
//   a window the user went to) is carried out on a later turn and only if the user is in that
//   window then: a move to another window that comes first wins, and the request is dropped.
//   Whether the user is there is asked of the window system (keyboardPlace), not of Qt's
//   queue, which can lag behind a click.
// - A window shown without being given the keyboard (a progress) that a window system activates
//   all the same as it shows (the offscreen platform activates every window it shows) gives the
//   keyboard back, in that moment, to the window the user was last in.
//
// Main thread only.
class WhoHasTheKeyboard {
public:
    // The user is in `window` or in one of its dialogs now.
    static bool userIsIn(const QWidget& window);
    // The user is in another window now, of the program or of another program (not in none).
    static bool userIsElsewhere(const QWidget& window);

    // Opens the window-modal `dialog` over `window` at once where the user is in `window`, or
    // where no window has the keyboard; otherwise it waits, unseen, as said above.
    static void showOnItsOwn(QDialog& dialog, QWidget& window);
    // `dialog` waits for the user (showOnItsOwn) and has not shown yet.
    static bool waitsForUser(const QWidget& dialog);
    // A dialog that waits for the user shows now: a close or quit needs its answer.
    static void showIfWaiting(QWidget& dialog);

    // On a later turn, gives `taker` the keyboard where the user is in `window` then; `dropped`,
    // if given, hears that the user was elsewhere and nothing was done. With `orWhereNoneHasIt`,
    // a keyboard with no window at all (as it is for a moment between two of the window's own
    // dialogs) is given as well.
    static void hand(QWidget& taker, const QWidget& window, std::function<void()> dropped = {},
                     bool orWhereNoneHasIt = false);

    // `shown` shows without taking the keyboard: a window system that gives it the keyboard all
    // the same as it shows has it given back to the window the user was last in.
    static void keepKeyboardFrom(QWidget& shown);
};
