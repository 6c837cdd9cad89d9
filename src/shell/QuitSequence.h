#pragma once

#include <QObject>

#include <functional>

class OpensDocuments;
class QSessionManager;

// Ends the program the one way, whoever asks: the Quit command, a Quit event from the platform
// (the desktop ending the program, QCoreApplication::quit()) or the session manager at logout.
// The documents close one after another, each asking about its unsaved edits in turn; once
// all have closed the remaining windows close and the program ends. A window's close waits for
// any dialog up on it; Cancel on any question, in its save dialog, in an option sheet or in any
// other dialog on a window (or Escape typed into it) stops the quit and leaves the remaining
// windows open. Asked again meanwhile, it brings forward what it waits for.
//
// It filters the application's Quit events: each starts the sequence instead of closing every
// window at once, which would stop at the first question and forget the quit after it.
class QuitSequence : public QObject {
    Q_OBJECT
public:
    // `endProgram` runs once every window has closed; by default it lets the application quit.
    explicit QuitSequence(OpensDocuments& documents, std::function<void()> endProgram = {});
    ~QuitSequence() override;

    void quit();
    bool isQuitting() const { return quitting_; }

    // The session manager wants the program to save its work before the session ends. With
    // unsaved edits and leave to ask, the session's end is cancelled and the quit asks about
    // them instead; the program then ends by itself. True when it cancelled.
    bool commitSessionData(bool allowsInteraction, bool hasUnsavedEdits);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void documentsClosed(bool allClosed);
    void commitData(QSessionManager& manager);

    OpensDocuments& documents_;
    std::function<void()> endProgram_;
    bool quitting_ = false;
    bool ending_ = false;
};
