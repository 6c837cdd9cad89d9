#pragma once

class QWidget;

// The keys that close a document window or the program, typed into a dialog up on the window:
// the window's Close and the application's Quit, which the window carries. A window-modal dialog
// holds the keyboard, and the window's own keys do not reach it otherwise. Each acts as from the
// window: the close, or the quit's close of the window, waits for the dialog's answer (a question,
// a file dialog, an option sheet) and goes on after it, or stops where the answer is a Cancel.
void carryWindowsClosingKeys(QWidget& dialog, QWidget& window);
