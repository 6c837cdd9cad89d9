#include "window/Beep.h"

#include <QApplication>

namespace {
std::function<void()>& beepHandler()
{
    static std::function<void()> handler;
    return handler;
}
}

void beep()
{
    if (beepHandler())
        beepHandler()();
    else
        QApplication::beep();
}

void setBeepHandler(std::function<void()> handler) { beepHandler() = std::move(handler); }
