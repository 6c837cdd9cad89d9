#pragma once

class QWidget;

// Where the keyboard is at this moment: with `window` or one of the windows it owns (its
// dialogs), with another window (of the program or of another program), or with no window at all,
// as it is for a moment while a dialog closes.
//
// Qt learns that the keyboard moved through an event that waits in its queue while the main
// thread is busy, so QApplication::activeWindow() can still name a window the user has just
// left by a click on another. A decision to give a window the keyboard that is made on that view
// can take it from where the user went. On X11 (a build with xcb) this asks the X server for the
// input focus instead: a window manager that hands the keyboard to the window clicked has done
// so before the click reaches the program. Elsewhere it is Qt's view.
//
// Relies on Qt on X11 giving the keyboard to the X window of the top-level widget itself (its
// winId), which the window manager focuses: the journeys of questions and progresses shown while
// the user types in another window (tests/e2e/journeys-opening-keys.sh) fail if that changes.
enum class KeyboardPlace { within, elsewhere, nowhere };
KeyboardPlace keyboardPlace(const QWidget& window);
