#include "documentfiles/KeyboardLeftWhereTyped.h"

#include "platform/HeldInput.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

// How soon after the dialog shows a window system that activates what it maps has done so, on a
// busy machine too; an activation later than this is the user's own.
constexpr int showActivationMs = 2000;
// How long the keys typed meanwhile wait for the window typed into to be active again before
// they go whichever way the keyboard went.
constexpr int keyboardBackMs = 2000;

bool isWithin(const QWidget* widget, const QWidget& window)
{
    for (const QWidget* above = widget; above; above = above->parentWidget())
        if (above == &window)
            return true;
    return false;
}

} // namespace

void KeyboardLeftWhereTyped::arrange(QDialog& dialog, QWidget& window)
{
    QWidget* active = QApplication::activeWindow();
    if (!active || isWithin(active, window) || active == &dialog)
        return;
    dialog.setAttribute(Qt::WA_ShowWithoutActivating);
    new KeyboardLeftWhereTyped(dialog, window, *active);
}

void KeyboardLeftWhereTyped::forgo(QWidget& dialog)
{
    if (auto* left = dialog.findChild<KeyboardLeftWhereTyped*>(QString(), Qt::FindDirectChildrenOnly)) {
        left->settled_ = true;
        left->letKeysGo();
    }
}

KeyboardLeftWhereTyped::KeyboardLeftWhereTyped(QDialog& dialog, QWidget& window, QWidget& typedInto)
    : QObject(&dialog), dialog_(dialog), window_(&window), typedInto_(&typedInto)
{
    dialog.installEventFilter(this);
    window.installEventFilter(this);
    typedInto.installEventFilter(this);
}

KeyboardLeftWhereTyped::~KeyboardLeftWhereTyped()
{
    // The dialog went while the keyboard was on its way back: the window typed into is not held
    // any longer.
    letKeysGo();
}

bool KeyboardLeftWhereTyped::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched == &dialog_)
        shownAt_.start();
    if (event->type() != QEvent::WindowActivate)
        return QObject::eventFilter(watched, event);
    if (watched == &dialog_ && !settled_ && shownAt_.isValid() && shownAt_.elapsed() < showActivationMs)
        takeKeyboardBack();
    else if (watched == window_) {
        // The user went to the dialog's window: the dialog has the keyboard from now on.
        settled_ = true;
        letKeysGo();
    } else if (watched == typedInto_)
        letKeysGo();
    return QObject::eventFilter(watched, event);
}

void KeyboardLeftWhereTyped::takeKeyboardBack()
{
    settled_ = true;
    if (!typedInto_ || !typedInto_->isVisible())
        return;
    // Told as the dialog becomes active, before any key typed into it: from here on keys typed
    // into it are the other window's, until that window is active again.
    held_ = new HeldInput(*typedInto_);
    held_->standFor(&dialog_);
    // Once the activation is over.
    QTimer::singleShot(0, this, [this] {
        if (typedInto_ && held_)
            typedInto_->activateWindow();
    });
    QTimer::singleShot(keyboardBackMs, this, [this] { letKeysGo(); });
}

void KeyboardLeftWhereTyped::letKeysGo()
{
    // Carried out once the window typed into is active (HeldInput), wherever the keyboard went.
    if (HeldInput* held = held_.data()) {
        held_ = nullptr;
        held->carryOutWhenIdle();
    }
}
