#include "platform/HeldInput.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Qt's own entry for a key typed into a window (exported by Qt GUI for its test library): it goes
// the way a key from the window system goes, shortcuts and focus included.
Q_GUI_EXPORT void qt_handleKeyEvent(QWindow* window, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
                                    const QString& text, bool autoRepeat, ushort count);

HeldInput::HeldInput(QWidget& window, std::size_t mostKeys) : QObject(&window), mostKeys_(mostKeys), window_(&window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

HeldInput::~HeldInput()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

void HeldInput::standFor(QWidget* dialog, std::function<void()> cancel)
{
    dialog_ = dialog;
    cancel_ = std::move(cancel);
}

void HeldInput::carryOutWhenIdle()
{
    dialog_ = nullptr;
    cancel_ = nullptr;
    if (stage_ == Stage::holding)
        stage_ = Stage::awaitingWindow;
    // Next turn: the caller finishes ending the work (the window shown ready, the work's dialog
    // gone) before any kept key acts on the window.
    QTimer::singleShot(0, this, [this] { carryOut(); });
}

bool HeldInput::isHeldTarget(QObject* watched) const
{
    if (!watched->isWidgetType())
        return false;
    const QWidget* target = static_cast<QWidget*>(watched)->window();
    return target == window_ || (dialog_ && target == dialog_);
}

QAction* HeldInput::quitActionOf(const QWidget& window)
{
    for (QAction* action : window.actions())
        if (action->menuRole() == QAction::QuitRole)
            return action;
    return nullptr;
}

bool HeldInput::goesThrough(const QKeyEvent& key, QObject* watched) const
{
    if (key.matches(QKeySequence::Close) || key.matches(QKeySequence::Quit))
        return true;
    if (const QAction* quit = window_ ? quitActionOf(*window_) : nullptr)
        for (const QKeySequence& shortcut : quit->shortcuts())
            if (shortcut.count() == 1 && shortcut[0] == key.keyCombination())
                return true;
    if (!dialog_ || !dialog_->isVisible() || static_cast<QWidget*>(watched)->window() != dialog_)
        return false;
    return key.key() == Qt::Key_Escape;
}

bool HeldInput::cancelsWork(const QKeyEvent& key) const
{
    return cancel_ && dialog_ && dialog_->isVisible() && key.key() == Qt::Key_Escape;
}

bool HeldInput::eventFilter(QObject* watched, QEvent* event)
{
    if (stage_ != Stage::holding && watched == window_ && event->type() == QEvent::WindowActivate)
        // Next turn: Qt gives the window's focus widget the focus back only after this event, and
        // the keys are for that widget.
        QTimer::singleShot(0, this, [this] { carryOut(); });
    if (stage_ == Stage::passingOn || stage_ == Stage::letGo || !isHeldTarget(watched))
        return false;
    const bool onWindow = static_cast<QWidget*>(watched)->window() == window_;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return onWindow;
    case QEvent::ShortcutOverride: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (goesThrough(*key, watched))
            return false;
        // Taken as the focus widget's own, so no shortcut fires now: the key comes to be kept.
        key->accept();
        return true;
    }
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        auto* key = static_cast<QKeyEvent*>(event);
        if (goesThrough(*key, watched))
            return false;
        if (cancelsWork(*key)) {
            // Once this key event has returned: cancelling may end the work, this object and the
            // window it was typed into with it.
            if (event->type() == QEvent::KeyPress && !key->isAutoRepeat())
                QMetaObject::invokeMethod(this, cancel_, Qt::QueuedConnection);
            return true;
        }
        if (keys_.size() < mostKeys_)
            keys_.push_back({event->type(), key->key(), key->modifiers(), key->text(), key->isAutoRepeat(), key->count()});
        return true;
    }
    default:
        return false;
    }
}

void HeldInput::carryOut()
{
    // With no key to carry out, the window takes its input again at once, active or not.
    if (stage_ != Stage::awaitingWindow || !window_ || (!keys_.empty() && !window_->isActiveWindow()))
        return;
    stage_ = Stage::delivering;
    carryOutNext();
}

// One key a turn, as typed keys come: what a key starts on later turns (a switch to another
// table) is done before the next key comes. Keys typed meanwhile join the end of the line. A
// window that stops being active meanwhile gets the rest once it is active again.
void HeldInput::carryOutNext()
{
    if (!window_ || !window_->windowHandle())
        return;
    if (keys_.empty()) {
        stage_ = Stage::letGo;
        QCoreApplication::instance()->removeEventFilter(this);
        deleteLater();
        return;
    }
    if (!window_->isActiveWindow()) {
        stage_ = Stage::awaitingWindow;
        return;
    }
    const Key key = keys_.front();
    keys_.pop_front();
    const QPointer<HeldInput> self(this);
    stage_ = Stage::passingOn;
    qt_handleKeyEvent(window_->windowHandle(), QEvent::Type(key.type), key.key, key.modifiers, key.text, key.autoRepeat,
                      ushort(key.count));
    // The key may have closed the window, and this with it.
    if (!self)
        return;
    stage_ = Stage::delivering;
    // Next turn: what this key started on later turns (a switch to another table) is done
    // before the next key comes.
    QTimer::singleShot(0, this, [this] { carryOutNext(); });
}
