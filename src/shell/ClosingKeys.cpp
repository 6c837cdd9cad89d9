#include "shell/ClosingKeys.h"

#include <QAction>
#include <QWidget>

void closeWithEscapeAndCtrlW(QWidget& window)
{
    auto* close = new QAction(&window);
    // Ctrl+W spelled out: without a desktop theme Qt's standard Close key is empty.
    close->setShortcuts({QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)});
    QObject::connect(close, &QAction::triggered, &window, &QWidget::close);
    window.addAction(close);
}
