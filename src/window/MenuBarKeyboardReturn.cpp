#include "window/MenuBarKeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWindow>

MenuBarKeyboardReturn::MenuBarKeyboardReturn(QMainWindow& window, QWidget& home)
    : QObject(&window), window_(window), home_(&home)
{
    window.installEventFilter(this);
    watchPresses();
    connect(qApp, &QApplication::focusChanged, this, &MenuBarKeyboardReturn::focusChanged);
}

void MenuBarKeyboardReturn::focusChanged(QWidget* old, QWidget* now)
{
    if (now && now == window_.menuWidget())
        keysOwner_ = old && old->window() == &window_ ? old : nullptr;
}

void MenuBarKeyboardReturn::watchPresses()
{
    QWindow* shown = window_.windowHandle();
    if (shown == pressesFrom_)
        return;
    if (pressesFrom_)
        pressesFrom_->removeEventFilter(this);
    pressesFrom_ = shown;
    if (shown)
        shown->installEventFilter(this);
}

bool MenuBarKeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    // The window's events come also while it is being destroyed: compare, ask nothing.
    if (watched == &window_) {
        if (event->type() == QEvent::Show)
            watchPresses();
        // Qt gives the keyboard to the window's focus widget right after this event: with the
        // window's focus widget changed here, that is the one that gets it. A menu title still
        // highlighted is the bar's keyboard mode going on.
        if (event->type() == QEvent::WindowActivate)
            if (const auto* bar = qobject_cast<QMenuBar*>(window_.menuWidget()); bar && !bar->activeAction())
                giveKeysBack(Qt::ActiveWindowFocusReason);
    } else if (watched == pressesFrom_ && isPressOffTheBar(*event)) {
        // As Escape would leave the mode: the widget the keyboard comes back to loses it to the
        // widget pressed as it would without the Alt.
        giveKeysBack(Qt::MenuBarFocusReason);
    }
    return false;
}

bool MenuBarKeyboardReturn::isPressOffTheBar(const QEvent& event) const
{
    if (event.type() != QEvent::MouseButtonPress && event.type() != QEvent::MouseButtonDblClick)
        return false;
    // A press while a menu is up goes to the menu, which closes.
    if (QApplication::activePopupWidget())
        return false;
    const QWidget* bar = window_.menuWidget();
    return !bar || !bar->geometry().contains(static_cast<const QMouseEvent&>(event).position().toPoint());
}

void MenuBarKeyboardReturn::giveKeysBack(Qt::FocusReason reason)
{
    QWidget* bar = window_.menuWidget();
    if (!bar || window_.focusWidget() != bar)
        return;
    for (QWidget* candidate : {keysOwner_.data(), home_.data()}) {
        if (candidate && candidate->isVisible() && candidate->isEnabled() && window_.isAncestorOf(candidate)) {
            candidate->setFocus(reason);
            return;
        }
    }
    bar->clearFocus();
}
