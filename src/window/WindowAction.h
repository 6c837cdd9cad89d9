#pragma once

#include <QAction>
#include <QList>
#include <QKeySequence>

#include <functional>

class QMainWindow;

// A command of the window as a QAction of the window itself, so that its shortcuts work
// whether or not a menu or toolbar shows it.
QAction* addWindowAction(QMainWindow& window, const QString& text, const QList<QKeySequence>& shortcuts,
                         std::function<void()> perform);
