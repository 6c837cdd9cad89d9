#include "documentfiles/BackgroundWork.h"

#include "documentfiles/WhoHasTheKeyboard.h"
#include "platform/HeldInput.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QKeySequence>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent/QtConcurrentRun>

#include <utility>

namespace {

// Long enough that quick reads and saves never flash a dialog.
constexpr int progressDialogDelayMs = 400;
constexpr int progressRefreshMs = 100;
constexpr int progressSteps = 1000;

} // namespace

// What the job and the main thread share: the job may outlive the object that started it.
struct BackgroundWork::Shared {
    WorkProgress progress;
    std::stop_source stop;
};

BackgroundWork::BackgroundWork(QWidget* window, const std::string& label, bool cancellable)
    : shared_(std::make_shared<Shared>()),
      dialog_(new QProgressDialog(QString::fromStdString(label), QString(), 0, progressSteps, window))
{
    cancellable_ = cancellable;
    holdInputOf(window);
    dialog_->setWindowTitle(QString::fromStdString(label));
    // On a window, the held input keeps the window from being edited: a modal dialog would make
    // the window system's keys to it vanish before they could be held.
    dialog_->setWindowModality(window ? Qt::NonModal : Qt::ApplicationModal);
    dialog_->setMinimumDuration(progressDialogDelayMs);
    dialog_->setAutoClose(false);
    dialog_->setAutoReset(false);
    dialog_->setCancelButton(cancellable ? cancelButton() : nullptr);
    // The bar is advanced directly: the dialog's own setValue runs the event loop while it is
    // shown and modal.
    bar_ = new QProgressBar(dialog_);
    dialog_->setBar(bar_);
    connect(dialog_, &QProgressDialog::canceled, this, &BackgroundWork::cancel);
    dialog_->installEventFilter(this);
    // Seen before this object's filter: a window system that activates the dialog as it shows
    // has the keyboard given back before anything here takes that for the user's move.
    WhoHasTheKeyboard::keepKeyboardFrom(*dialog_);
    // The dialog holds the focus while it is up: the window's Close key, pressed on it, still
    // closes the window.
    auto* closeWindow = new QAction(dialog_);
    closeWindow->setShortcuts(QKeySequence::Close);
    dialog_->addAction(closeWindow);
    connect(closeWindow, &QAction::triggered, this, &BackgroundWork::windowCloseRequested);
    auto* refresh = new QTimer(dialog_);
    connect(refresh, &QTimer::timeout, this, [this] {
        const std::uint64_t total = shared_->progress.total;
        const std::uint64_t done = shared_->progress.done;
        if (!followingUp_ && total > 0 && !shared_->stop.stop_requested())
            bar_->setValue(int(std::min<std::uint64_t>(done, total) * progressSteps / total));
    });
    refresh->start(progressRefreshMs);
    // At its minimum the value starts the dialog's clock: it shows itself once the delay has passed.
    dialog_->setValue(0);
}

BackgroundWork::BackgroundWork() : shared_(std::make_shared<Shared>()) {}

QPushButton* BackgroundWork::cancelButton()
{
    // Pressed by a click or by Escape (the dialog's shortcut) alone. Neither the default button
    // nor one that takes the focus: Return or Space typed ahead, the dialog showing halfway
    // through, would give the work up; they are kept for the window instead (HeldInput).
    auto* button = new QPushButton(tr("Cancel"));
    button->setAutoDefault(false);
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

BackgroundWork::~BackgroundWork() { close(); }

void BackgroundWork::cancel()
{
    if (followingUp_)
        Q_EMIT cancelled();
    else
        shared_->stop.request_stop();
}

bool BackgroundWork::cancelRequested() const { return shared_->stop.stop_requested(); }

void BackgroundWork::close()
{
    if (watcher_)
        watcher_->disconnect(this);
    shared_->stop.request_stop();
    // The keyboard goes back to the window the dialog stood on, not to no window at all.
    QWidget* window = dialog_ && dialog_->isActiveWindow() ? dialog_->parentWidget() : nullptr;
    delete dialog_.data();
    delete heldInput_.data();
    if (window)
        window->activateWindow();
}

std::size_t BackgroundWork::closeCarryingOutKeys()
{
    QPointer<HeldInput> held = heldInput_;
    heldInput_ = nullptr;
    close();
    if (!held)
        return 0;
    held->carryOutWhenIdle();
    return held->keptKeys();
}

void BackgroundWork::holdInputOf(QWidget* window)
{
    delete heldInput_.data();
    if (!window)
        return;
    heldInput_ = new HeldInput(*window);
    if (cancellable_)
        heldInput_->standFor(dialog_, [this] { cancel(); });
    else
        heldInput_->standFor(dialog_);
    if (dialog_) {
        // The dialog takes the keyboard only as it asks for it (eventFilter), never as the window
        // system shows it: it shows as the work goes on, wherever the user is typing then.
        dialog_->setAttribute(Qt::WA_ShowWithoutActivating);
        // The window's activation, for a dialog that owes it the keyboard (eventFilter).
        window->installEventFilter(this);
    }
    // The application's Quit, which the window carries, works from the dialog as Close does.
    if (dialog_)
        if (QAction* quit = HeldInput::quitActionOf(*window))
            dialog_->addAction(quit);
}

bool BackgroundWork::eventFilter(QObject* watched, QEvent* event)
{
    // A dialog with a Cancel takes the keyboard from the window it stands on when it shows, so
    // that the keys reach its Cancel - where the user is in that window (WhoHasTheKeyboard).
    // Elsewhere the keyboard stays where the user is, and the dialog asks for it the first time
    // the window, or the dialog itself, gets it: under a window manager a window just shown gets
    // the keyboard a moment later, often after its dialog has shown. That the window manager gave
    // the new dialog the keyboard on its own does not count: the window's own request for it,
    // made as the window showed and sent by Qt once the window is mapped, may reach the window
    // manager after that, and take the keyboard back to the window. The dialog's request, made
    // later, is answered after it. Once the dialog has asked, the window may take the keyboard
    // back and keep it.
    // (The type first: a dialog being destroyed is no QProgressDialog any more.)
    if (event->type() == QEvent::KeyPress && watched == dialog_.data() && cancellable_
        && cancelsOnEscape(*static_cast<QKeyEvent*>(event)))
        return true;
    if (event->type() != QEvent::Show && event->type() != QEvent::WindowActivate)
        return QObject::eventFilter(watched, event);
    QWidget* window = dialog_ ? dialog_->parentWidget() : nullptr;
    if (!window)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Show && watched == dialog_.data()) {
        keyboardOwed_ = true;
        if (WhoHasTheKeyboard::userIsIn(*window))
            askForKeyboard(*window);
    } else if (event->type() == QEvent::WindowActivate && keyboardOwed_ && dialog_->isVisible()
               && (watched == window || watched == dialog_.data()))
        askForKeyboard(*window);
    return QObject::eventFilter(watched, event);
}

void BackgroundWork::askForKeyboard(QWidget& window)
{
    keyboardOwed_ = false;
    // Dropped where the user has gone elsewhere by the time it is carried out: asked for again
    // once the user is back.
    WhoHasTheKeyboard::hand(*dialog_, window, [this] { keyboardOwed_ = true; });
}

bool BackgroundWork::cancelsOnEscape(const QKeyEvent& key)
{
    // The dialog's Escape shortcut fires only while it is the active window. Typed into it
    // before that (the window system has given it the keyboard, Qt has yet to hear of it), the
    // key would reach the dialog's own handling, which hides it without a cancel, and the work
    // would run on with no dialog to cancel it: the key cancels as the shortcut would.
    if (key.key() != Qt::Key_Escape || (key.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return false;
    // Once this key event has returned: cancelling may end the work, and this object with it.
    if (!key.isAutoRepeat())
        QMetaObject::invokeMethod(this, &BackgroundWork::cancel, Qt::QueuedConnection);
    return true;
}

void BackgroundWork::start(BackgroundJob job, std::function<void(std::exception_ptr)> then)
{
    auto* watcher = new QFutureWatcher<std::exception_ptr>();
    watcher_.reset(watcher);
    connect(watcher, &QFutureWatcher<std::exception_ptr>::finished, this,
            [watcher, then = std::move(then)] { then(watcher->result()); });
    watcher->setFuture(QtConcurrent::run([shared = shared_, job = std::move(job)]() -> std::exception_ptr {
        try {
            job(shared->progress, shared->stop.get_token());
        } catch (...) {
            return std::current_exception();
        }
        return nullptr;
    }));
}

void BackgroundWork::showOn(QWidget* window)
{
    if (!window || !dialog_)
        return;
    dialog_->setParent(window, dialog_->windowFlags());
    dialog_->setWindowModality(Qt::NonModal);
    holdInputOf(window);
}

void BackgroundWork::followUp()
{
    followingUp_ = true;
    if (!dialog_ || !bar_)
        return;
    if (!dialog_->isVisible()) {
        // Not shown yet: what follows gets a moment of its own before the dialog shows, so a
        // short follow-up never flashes it.
        bar_->setValue(bar_->minimum());
        dialog_->setMinimumDuration(progressDialogDelayMs);
    }
    bar_->setRange(0, 0);
}
