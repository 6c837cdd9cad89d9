#pragma once

#include <QObject>
#include <QPointer>
#include <QString>

#include <deque>
#include <functional>

class QAction;
class QKeyEvent;
class QWidget;

// The user's input to a window that is not ready for it yet (a file still being read into it).
// Clicks and wheel turns on the window are dropped; keys are kept in the order they were typed,
// to be carried out once the window is ready, so that what a user types ahead is never lost.
// The keys for closing the window and quitting go through at once. While a dialog that stands
// for the work is up, it gets Escape (its Cancel) and the mouse; every other key typed into it is
// kept as the window's, Space and Return too, which would press its Cancel: text typed ahead
// with a Return in it, the dialog showing halfway, is carried out whole and never gives the work
// up. An Escape typed into the window while a dialog with a Cancel shows cancels the work too.
//
// Lives as a child of its window and goes with it. Main thread only.
//
// Relies on these ways of Qt Widgets (Qt 6.4), each checked by a test in
// tests/platform/HeldInputTests.cpp:
// - qt_handleKeyEvent, which Qt GUI exports for its test library and declares in no public
//   header (declared by hand in HeldInput.cpp), takes a key into a window as the window system's
//   keys come: shortcuts first, then the focus widget. Renamed, it no longer links; changed, the
//   kept keys stop acting or their shortcuts stop firing:
//   HeldInputTest.KeysTypedWhileHeldAreCarriedOutInOrderShortcutsIncluded, and the journey
//   journey_keys_typed_while_a_file_opens_are_carried_out (tests/e2e/journeys-opening-keys.sh).
// - An application's event filter sees a key's QEvent::ShortcutOverride before any shortcut is
//   matched, and a ShortcutOverride accepted and taken there fires none: the same test, where
//   a held Ctrl+K would act at once.
// - A window becoming active again is sent QEvent::WindowActivate, which the application's
//   event filters see: HeldInputTest.KeysWaitForTheWindowToBeActiveAgain.
class HeldInput : public QObject {
public:
    explicit HeldInput(QWidget& window, std::size_t mostKeys = mostKeysKept);
    ~HeldInput() override;

    // The dialog that stands for the work: Escape and the mouse reach it, other keys typed into
    // it are kept as the window's. With `cancel` (what the dialog's Cancel does), an Escape typed
    // into the window while the dialog shows does that instead of being kept.
    void standFor(QWidget* dialog, std::function<void()> cancel = {});
    // From a later turn on: delivers the kept keys to the window, in order, one a turn, as if
    // typed then; keys typed until the last is delivered are kept behind them. A window that is not active then (its
    // dialog just closed, the desktop not yet back to it) gets them once it is active again.
    // Deletes itself afterwards.
    void carryOutWhenIdle();
    // The application's Quit among the window's actions, if it carries it: its key goes through.
    static QAction* quitActionOf(const QWidget& window);
    // How many key presses and releases are kept so far.
    std::size_t keptKeys() const { return keys_.size(); }

    // Presses and releases, enough for minutes of typing; a bound on what a held-down key can
    // pile up.
    static constexpr std::size_t mostKeysKept = 10'000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Key {
        int type;
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        bool autoRepeat;
        int count;
    };

    bool isHeldTarget(QObject* watched) const;
    bool goesThrough(const QKeyEvent& key, QObject* watched) const;
    bool cancelsWork(const QKeyEvent& key) const;
    void carryOut();
    void carryOutNext();

    const std::size_t mostKeys_;
    QPointer<QWidget> window_;
    QPointer<QWidget> dialog_;
    std::function<void()> cancel_;
    std::deque<Key> keys_;

    // Where the window's input stands. In every stage but the last two, its input is held: keys
    // typed are kept behind those kept before, clicks dropped.
    enum class Stage {
        // The work goes on; nothing is carried out yet.
        holding,
        // Asked to carry the keys out: waiting for the next turn, or for the window to be active
        // (again), to start delivering them.
        awaitingWindow,
        // The kept keys go to the window, one a turn.
        delivering,
        // One kept key is on its way into the window, which this lets through meanwhile.
        passingOn,
        // Every kept key delivered: the window takes its input again and this object goes.
        letGo,
    };
    Stage stage_ = Stage::holding;
};
