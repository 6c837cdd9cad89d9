#include "window/MenuBarKeyboardReturn.h"

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <QMenuBar>

MenuBarKeyboardReturn::MenuBarKeyboardReturn(QMainWindow& window, QWidget& home)
    : QObject(&window), window_(window), home_(&home)
{
    window.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, &MenuBarKeyboardReturn::focusChanged);
}

void MenuBarKeyboardReturn::focusChanged(QWidget* old, QWidget* now)
{
    if (now && now == window_.menuWidget())
        keysOwner_ = old && old->window() == &window_ ? old : nullptr;
}

bool MenuBarKeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    // Qt gives the keyboard to the window's focus widget right after this event: with the
    // window's focus widget changed here, that is the one that gets it.
    if (watched == &window_ && event->type() == QEvent::WindowActivate)
        giveKeysBack();
    return false;
}

void MenuBarKeyboardReturn::giveKeysBack()
{
    auto* bar = qobject_cast<QMenuBar*>(window_.menuWidget());
    if (!bar || window_.focusWidget() != bar || bar->activeAction())
        return;
    for (QWidget* candidate : {keysOwner_.data(), home_.data()}) {
        if (candidate && candidate->isVisible() && candidate->isEnabled() && window_.isAncestorOf(candidate)) {
            candidate->setFocus(Qt::ActiveWindowFocusReason);
            return;
        }
    }
    bar->clearFocus();
}
