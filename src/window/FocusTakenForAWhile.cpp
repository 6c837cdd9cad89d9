#include "window/FocusTakenForAWhile.h"

#include <QApplication>
#include <QFocusEvent>

bool keyboardTakenForAWhile(const QFocusEvent& focusOut)
{
    const Qt::FocusReason reason = focusOut.reason();
    return reason == Qt::PopupFocusReason || reason == Qt::MenuBarFocusReason || reason == Qt::ActiveWindowFocusReason ||
           QApplication::activePopupWidget();
}
