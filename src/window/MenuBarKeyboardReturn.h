#pragma once

#include <QObject>
#include <QPointer>

class QMainWindow;
class QWidget;

// Gives a window's keys back from its menu bar when the window becomes active again.
//
// Alt alone, or a menu opened with its Alt key and closed with Escape, puts Qt's menu bar in its
// keyboard mode: the bar takes the window's keyboard and hands it back once the user leaves the
// mode. A window made inactive meanwhile (another window clicked) ends the mode without handing
// the keyboard back, and Qt gives the bar the keyboard again when the window is active again,
// where it takes no key: typing, arrows, F2, Tab and Escape did nothing until a click.
//
// On activation with the bar holding the keyboard and no menu title highlighted, the keyboard goes
// to the widget that had it when the bar took it (an open cell or heading editor, or the grid);
// when that one is gone or hidden, to `home` (the grid); when that is hidden too (a document
// without tables), to the window itself, which still takes the shortcuts.
//
// Lives as a child of the window. Main thread only.
class MenuBarKeyboardReturn : public QObject {
public:
    MenuBarKeyboardReturn(QMainWindow& window, QWidget& home);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void focusChanged(QWidget* old, QWidget* now);
    void giveKeysBack();

    QMainWindow& window_;
    QPointer<QWidget> home_;
    // The widget of the window that had the keyboard when the menu bar last took it.
    QPointer<QWidget> keysOwner_;
};
