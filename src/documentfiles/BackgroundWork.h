#pragma once

#include <QObject>
#include <QPointer>
#include <QProgressBar>
#include <QProgressDialog>

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <stop_token>
#include <string>

class HeldInput;
class QKeyEvent;
class QPushButton;
class QWidget;

// How far a job on another thread has come, read by the progress dialog on the main thread.
struct WorkProgress {
    std::atomic<std::uint64_t> done = 0;
    std::atomic<std::uint64_t> total = 0;
};

using BackgroundJob = std::function<void(WorkProgress& progress, std::stop_token stop)>;

// A long job on a worker thread, while the main thread goes on with its event loop: `start`
// returns at once and the continuation runs on the main thread, on a later turn, once the job
// has ended. Nothing waits in a nested event loop, so whatever arrives meanwhile (a forwarded
// file, a timer) is handled after the operation, not inside it.
//
// A progress dialog on the window, shown only when the work takes longer than a moment, and the
// window's input held meanwhile (HeldInput) keep the window from being edited: clicks on it are
// dropped, keys typed into it or the dialog kept, then dropped by `close` or carried out after
// the work by `closeCarryingOutKeys`. With `cancellable` the dialog's Cancel button (or Escape,
// typed into the dialog or into the window while the dialog shows) requests the job's stop.
// The dialog takes the keyboard from its window when it shows (or, when the window has not got
// it yet, asks for it once the window or the dialog first has it), so that Escape reaches it;
// shown while the user types in another of the program's windows, it leaves the keyboard there
// and asks for it once the user goes to its window: keys typed elsewhere never become this
// window's. No other key presses its Cancel: Return and Space typed into it are kept for the
// window as any other key. The dialog can stay up after the job for work that follows on the main
// thread (`followUp`), its Cancel then reported by `cancelled`. Destroying the object drops
// the continuation, asks the job to stop and closes the dialog; the job holds copies of all it
// uses and ends on its own. Without a window the dialog is modal to the application. Main
// thread only.
class BackgroundWork : public QObject {
    Q_OBJECT
public:
    BackgroundWork(QWidget* window, const std::string& label, bool cancellable);
    // Work too short-lived to be shown: no dialog, and the window's input is not held back.
    BackgroundWork();
    ~BackgroundWork() override;

    // `then` hears the job's exception, or null when it succeeded.
    void start(BackgroundJob job, std::function<void(std::exception_ptr)> then);
    // For work started before its window was made: the dialog, and the holding back of input,
    // move onto the window. The continuation still runs on a later turn, so it finds the window.
    void showOn(QWidget* window);
    // After the job: the dialog stays, without a measure of progress, until the object goes.
    void followUp();
    // Ends it now: the dialog closes, the job is asked to stop and the continuation dropped.
    // Safe inside the continuation; the object itself may then be deleted later.
    void close();
    // What Cancel does: the job is asked to stop (its continuation then hears how it ended),
    // or, while following up, cancelled is signalled.
    void cancel();
    // Whether Cancel asked the job to stop. A job may end well all the same, having passed its
    // last look at the stop (or ended before the window heard of it): what the user asked for
    // is for the continuation to decide.
    bool cancelRequested() const;
    // The same, but the keys typed into the window meanwhile are carried out, on a later turn.
    // Returns how many key presses and releases are carried out.
    std::size_t closeCarryingOutKeys();

Q_SIGNALS:
    // Cancel was pressed after the job had ended (while following up).
    void cancelled();
    // The user asked, on the dialog, for its window to close (the window's own Close key).
    void windowCloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    static QPushButton* cancelButton();
    bool cancelsOnEscape(const QKeyEvent& key);
    struct Shared;

    void holdInputOf(QWidget* window);
    // The dialog asks for the keyboard (WhoHasTheKeyboard::hand); it is owed it again where the
    // user is no longer in `window` by then.
    void askForKeyboard(QWidget& window);

    std::shared_ptr<Shared> shared_;
    QPointer<QProgressDialog> dialog_;
    QPointer<QProgressBar> bar_;
    QPointer<HeldInput> heldInput_;
    std::unique_ptr<QObject> watcher_;
    bool followingUp_ = false;
    bool cancellable_ = false;
    // The dialog has the keyboard owed: it asks for it once the window or the dialog gets it
    // (eventFilter).
    bool keyboardOwed_ = false;
};
