#pragma once

class QWidget;

// Escape and Ctrl+W close the window, wherever the focus is in it: the application's own
// windows that hold nothing to confirm (Settings, About, Keyboard Shortcuts).
void closeWithEscapeAndCtrlW(QWidget& window);
