#include "window/WindowAction.h"

#include <QMainWindow>

QAction* addWindowAction(QMainWindow& window, const QString& text, const QList<QKeySequence>& shortcuts,
                         std::function<void()> perform)
{
    auto* action = new QAction(text, &window);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, std::move(perform));
    window.addAction(action);
    return action;
}
