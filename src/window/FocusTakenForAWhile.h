#pragma once

class QFocusEvent;

// Whether a field editor's focus-out only lends the keyboard for a while, so that the edit stays
// open: to a context menu or another popup, to the menu bar (Alt alone, or a menu opened with
// its Alt key, which hands the keyboard back when left), or to another window. Any other
// focus-out (a click elsewhere in the window) ends the edit.
bool keyboardTakenForAWhile(const QFocusEvent& focusOut);
