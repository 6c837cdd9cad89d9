#pragma once

#include <QObject>

#include <array>
#include <functional>

class QDialog;
class QWidget;

// The dialogs shown on a document window, whoever shows them - the document's questions and file
// dialogs, the Open dialog, the option sheets of the copy commands and of the export, the resize
// dialog, a question about another file, the error report, the progress of rows held back - and
// any dialog added later: every modal dialog made as a child of the window. A modal dialog holds
// the keyboard, and the window's own keys do not reach it otherwise: each carries the window's
// Close and the application's Quit, which act as from the window, and the close, or the quit's
// close of the window, waits for the dialog's answer (waitForAnswer). Escape typed into one of
// them is told (`escaped`): it gives up a close that waits, as Cancel does.
class DialogsOnWindow : public QObject {
public:
    DialogsOnWindow(QWidget& window, std::function<void()> escaped);
    DialogsOnWindow(const DialogsOnWindow&) = delete;
    DialogsOnWindow& operator=(const DialogsOnWindow&) = delete;

    // When a modal dialog is up on the window (the one with the keyboard, where several are):
    // true, and `ended` hears, on the turn after the dialog has gone (once what answered it has
    // been carried out), whether it was answered - accepted, a button of a message box chosen,
    // or ended by what showed it (a progress run to its end) - or not: cancelled, closed without
    // a choice. False, and nothing is heard, when none is up. One wait at a time: a later one
    // replaces the earlier, which is not heard.
    bool waitForAnswer(std::function<void(bool answered)> ended);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog* dialogUp() const;
    void waitEnded(bool answered);
    void stopWaiting();

    QWidget& window_;
    std::function<void()> escaped_;
    // The wait under way: what hears its end, and the dialog's signals that end it.
    std::function<void(bool answered)> ended_;
    std::array<QMetaObject::Connection, 2> waitingFor_;
};
