#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QMouseEvent;
class QWidget;
class QWindow;

// Gives a window's keys back from its menu bar when the user goes on in the window another way
// than with a key of the bar.
//
// Alt alone, or a menu opened with its Alt key and closed with Escape, puts Qt's menu bar in its
// keyboard mode: the bar takes the window's keyboard and hands it back once the user leaves the
// mode with a key (Escape, Alt). Two other ways out leave the keyboard astray:
// - A click elsewhere in the window. Qt hands the keyboard straight from the bar to the widget
//   clicked, and the widget the bar took it from never hears that it has gone: an open cell
//   editor, which only lent the keyboard, stayed open and the grid refused the click; an open
//   heading editor stayed open beside the newly selected cell, its text never stored.
// - The window made inactive meanwhile (another window clicked). That ends the mode without
//   handing the keyboard back, and Qt gives the bar the keyboard again when the window is active
//   again, where it takes no key: typing, arrows, F2, Tab and Escape did nothing until a click.
//
// So a press of a mouse button on the window outside the bar (no menu up), and the window made
// active with the bar holding the keyboard and no menu title highlighted, first give the keyboard
// back: to the widget that had it when the bar took it (an open cell or heading editor, or the
// grid); when that one is gone or hidden, to `home` (the grid); when that is hidden too (a
// document without tables), to the window itself, which still takes the shortcuts. A click then
// acts as it does without the Alt: it ends an open edit, keeping its text, and selects what it
// hits.
//
// Lives as a child of the window. Main thread only.
class MenuBarKeyboardReturn : public QObject {
public:
    MenuBarKeyboardReturn(QMainWindow& window, QWidget& home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    // The window's presses are seen where the window system delivers them, before Qt gives the
    // keyboard to the widget pressed: on the window's QWindow, made as the window first shows.
    void watchPresses();
    bool isPressOffTheBar(const QEvent& event) const;
    void giveKeysBack(Qt::FocusReason reason);

    QMainWindow& window_;
    QPointer<QWidget> home_;
    QPointer<QWindow> pressesFrom_;
    // The widget of the window that had the keyboard when the menu bar last took it.
    QPointer<QWidget> keysOwner_;
};
