#include "documentfiles/DialogsOnWindow.h"

#include "platform/HeldInput.h"
#include "shell/MenuCommands.h"

#include <QAction>
#include <QChildEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMessageBox>
#include <QTimer>

#include <utility>

namespace {

void carryWindowsClosingKeys(QDialog& dialog, QWidget& window)
{
    if (QAction* quit = HeldInput::quitActionOf(window))
        dialog.addAction(quit);
    if (auto* mainWindow = qobject_cast<QMainWindow*>(&window))
        if (const MenuCommands* commands = MenuCommands::of(*mainWindow))
            if (QAction* close = commands->action(MenuItem::close))
                dialog.addAction(close);
}

// How the dialog ended, as `finished` tells it: a message box by the button chosen (its result
// is the button's place, whatever the button means), every other dialog by being accepted.
bool wasAnswered(const QDialog& dialog, int result)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
        return box->clickedButton() != nullptr;
    return result == QDialog::Accepted;
}

} // namespace

DialogsOnWindow::DialogsOnWindow(QWidget& window, std::function<void()> escaped)
    : window_(window), escaped_(std::move(escaped))
{
    // Each window made as a child of the window is looked at as it shows: whether it is a
    // modal dialog is known by then.
    for (QObject* child : window_.children())
        if (child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
            child->installEventFilter(this);
    window_.installEventFilter(this);
}

bool DialogsOnWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == &window_) {
        // Sent as the child widget is made (or given to the window), before it is of its own kind.
        if (event->type() == QEvent::ChildAdded)
            if (QObject* child = static_cast<QChildEvent*>(event)->child();
                child->isWidgetType() && static_cast<QWidget*>(child)->isWindow())
                child->installEventFilter(this);
        return false;
    }
    if (event->type() != QEvent::Show && event->type() != QEvent::KeyPress)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || !dialog->isModal() || dialog->parentWidget() != &window_)
        return false;
    if (event->type() == QEvent::Show)
        carryWindowsClosingKeys(*dialog, window_);
    // Seen on its way to the dialog's own handling, which it goes on to.
    else if (static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel) && escaped_)
        escaped_();
    return false;
}

QDialog* DialogsOnWindow::dialogUp() const
{
    QDialog* up = nullptr;
    for (QDialog* dialog : window_.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (dialog->isVisible() && dialog->isModal()) {
            up = dialog;
            if (dialog->isActiveWindow())
                break;
        }
    return up;
}

bool DialogsOnWindow::waitForAnswer(std::function<void(bool answered)> ended)
{
    QDialog* dialog = dialogUp();
    if (!dialog)
        return false;
    stopWaiting();
    ended_ = std::move(ended);
    waitingFor_ = {connect(dialog, &QDialog::finished, this,
                           [this, dialog](int result) { waitEnded(wasAnswered(*dialog, result)); }),
                   // Gone without having finished: let go of by what showed it, its work done.
                   connect(dialog, &QObject::destroyed, this, [this] { waitEnded(true); })};
    return true;
}

void DialogsOnWindow::waitEnded(bool answered)
{
    std::function<void(bool answered)> ended = std::exchange(ended_, nullptr);
    stopWaiting();
    QTimer::singleShot(0, this, [ended = std::move(ended), answered] { ended(answered); });
}

void DialogsOnWindow::stopWaiting()
{
    for (const QMetaObject::Connection& connection : waitingFor_)
        disconnect(connection);
    waitingFor_ = {};
    ended_ = nullptr;
}
