#pragma once

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>
#include <vector>

class QAction;
class QDialog;
class QWidget;

// The dialogs shown on a document window, whoever shows them - the document's questions and file
// dialogs, the Open dialog, the option sheets of the copy commands and of the export, the resize
// dialog, a question about another file, the error report, the progress of rows held back - and
// any dialog added later: every modal dialog made as a child of the window. A modal dialog holds
// the keyboard, and the window's own keys do not reach it otherwise: each carries the keys handed
// in (the window's Close and the application's Quit), which act as from the window, and the
// close, or the quit's close of the window, waits for the dialog's answer (waitForAnswer). Escape
// typed into one of them is told (`escaped`): it gives up a close that waits, as Cancel does.
//
// Where several are up, the one shown last blocks the others and the window: it keeps the
// keyboard. The window, or a dialog under it, made active (the window manager's choice as a
// question closes, a click on a blocked window, a raise that asked for the window) hands the
// keyboard on to it (WhoHasTheKeyboard::hand), so that keys never go to a window that takes none.
// A question put up on its own that waits, unseen, for the user to come to the window
// (WhoHasTheKeyboard::showOnItsOwn) counts as up: a close waits for it and brings it forward.
class DialogsOnWindow : public QObject {
public:
    struct Told {
        // Escape was typed into one of the dialogs.
        std::function<void()> escaped;
        // One of the dialogs has gone, on the turn after (once what answered it has been carried
        // out): what waited for the window to be free may go on.
        std::function<void()> gone;
    };
    DialogsOnWindow(QWidget& window, std::vector<QAction*> carried, Told told);
    DialogsOnWindow(const DialogsOnWindow&) = delete;
    DialogsOnWindow& operator=(const DialogsOnWindow&) = delete;

    // The dialog up on the window that holds its keyboard, or is owed it: of the modal dialogs
    // up, the one shown last; else a question that waits for the user, unseen; where none is
    // modal, a dialog that stands for work under way (a progress); null when none is up.
    QDialog* dialogUp() const;
    bool isModalDialogUp() const;
    // Raises the window and gives the keyboard to the dialog up on it (or to the dialog that
    // one has up in turn), or to the window itself when none is up.
    void bringForward();

    // When a modal dialog is up on the window (see dialogUp): true, and `ended` hears, on the
    // turn after the dialog has gone (once what answered it has been carried out), whether it
    // was answered - accepted, a button of a message box chosen, or ended by what showed it (a
    // progress run to its end) - or not: cancelled, closed without a choice. False, and nothing
    // is heard, when none is up. One wait at a time: a later one replaces the earlier, which is
    // not heard.
    bool waitForAnswer(std::function<void(bool answered)> ended);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool isWatchedDialog(const QObject* object) const;
    // The widget that is to have the keyboard: the dialog up, or the modal dialog it shows in turn.
    QWidget* keyboardHolder() const;
    // A dialog has hidden: where the keyboard is then with no window, or with the window or a
    // dialog under the dialog up, it goes to that dialog.
    void handKeyboardOnLater();
    void waitEnded(bool answered);
    void stopWaiting();

    QWidget& window_;
    std::vector<QAction*> carried_;
    Told told_;
    // The window's dialogs in the order they last showed, the latest last.
    std::vector<QPointer<QDialog>> shown_;
    // The wait under way: what hears its end, and the dialog's signals that end it.
    std::function<void(bool answered)> ended_;
    std::array<QMetaObject::Connection, 2> waitingFor_;
};
