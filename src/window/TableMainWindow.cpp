#include "window/TableMainWindow.h"

#include <QCloseEvent>
#include <QToolBar>

#include <algorithm>

void TableMainWindow::setCloseCheck(std::function<bool()> mayClose) { mayClose_ = std::move(mayClose); }

void TableMainWindow::closeEvent(QCloseEvent* event)
{
    if (mayClose_ && !mayClose_()) {
        event->ignore();
        return;
    }
    QMainWindow::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closing();
}

void TableMainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (shownBefore_ || event->spontaneous())
        return;
    shownBefore_ = true;
    int needed = width();
    for (QToolBar* toolbar : findChildren<QToolBar*>(QString(), Qt::FindDirectChildrenOnly))
        if (toolBarArea(toolbar) & (Qt::TopToolBarArea | Qt::BottomToolBarArea))
            needed = std::max(needed, toolbar->sizeHint().width());
    if (needed > width())
        resize(needed, height());
}
