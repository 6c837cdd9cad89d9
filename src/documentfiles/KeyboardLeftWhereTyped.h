#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class HeldInput;
class QDialog;
class QWidget;

// A dialog that the program shows on its own account (a change another program made to the
// file, an autosave), not in answer to what the user just did, over a window the user is not
// in: the keyboard stays with the window the user types in. The dialog shows without
// activating. A window system that gives it the keyboard all the same as it shows (Qt on X11
// activates every modal window it maps, the offscreen platform every window) has it taken back
// to where the user types, and keys typed into the dialog until then go there too, after those
// typed before. The dialog takes the keyboard once the user goes to its window, as any modal
// dialog on a document window does (DialogsOnWindow), or once it is brought forward (`forgo`).
//
// Lives as a child of the dialog and goes with it. Main thread only.
class KeyboardLeftWhereTyped : public QObject {
    Q_OBJECT

public:
    // Called before the dialog shows over `window`. Does nothing where the user is in that window
    // or in one of its dialogs, or in none of the program's windows.
    static void arrange(QDialog& dialog, QWidget& window);
    // The dialog is to have the keyboard after all: a close waits for its answer, the user asked
    // for its window. Nothing is taken back from it from now on.
    static void forgo(QWidget& dialog);
    ~KeyboardLeftWhereTyped() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    KeyboardLeftWhereTyped(QDialog& dialog, QWidget& window, QWidget& typedInto);

    void takeKeyboardBack();
    void letKeysGo();

    QDialog& dialog_;
    QPointer<QWidget> window_;
    QPointer<QWidget> typedInto_;
    // The keys typed into the dialog (or the window typed into) while the keyboard goes back.
    QPointer<HeldInput> held_;
    QElapsedTimer shownAt_;
    // Nothing more is taken back: it has been once, or the dialog is to keep the keyboard.
    bool settled_ = false;
};
