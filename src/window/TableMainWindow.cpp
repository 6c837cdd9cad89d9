#include "window/TableMainWindow.h"

#include <QCloseEvent>

void TableMainWindow::closeEvent(QCloseEvent* event)
{
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closing();
}
