#include "documentfiles/DialogsOnWindow.h"

#include "documentfiles/WhoHasTheKeyboard.h"

#include <QAction>
#include <QApplication>
#include <QChildEvent>
#include <QDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace {

// How the dialog ended, as `finished` tells it: a message box by the button chosen (its result
// is the button's place, whatever the button means), every other dialog by being accepted.
bool wasAnswered(const QDialog& dialog, int result)
{
    if (const auto* box = qobject_cast<const QMessageBox*>(&dialog))
        return box->clickedButton() != nullptr;
    return result == QDialog::Accepted;
}

bool isChildWindow(const QObject* child)
{
    return child->isWidgetType() && static_cast<const QWidget*>(child)->isWindow();
}

} // namespace

DialogsOnWindow::DialogsOnWindow(QWidget& window, std::vector<QAction*> carried, Told told)
    : window_(window), carried_(std::move(carried)), told_(std::move(told))
{
    std::erase(carried_, nullptr);
    // Each window made as a child of the window is looked at as it shows: whether it is a
    // modal dialog is known by then.
    for (QObject* child : window_.children())
        if (isChildWindow(child)) {
            child->installEventFilter(this);
            if (auto* dialog = qobject_cast<QDialog*>(child); dialog && dialog->isVisible())
                shown_.emplace_back(dialog);
        }
    window_.installEventFilter(this);
}

bool DialogsOnWindow::isWatchedDialog(const QObject* object) const
{
    return object && std::find(shown_.begin(), shown_.end(), object) != shown_.end();
}

bool DialogsOnWindow::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::WindowActivate && (watched == &window_ || isWatchedDialog(watched))) {
        // The user is in the window: the dialog up there is owed the keyboard.
        if (QWidget* holder = isModalDialogUp() ? keyboardHolder() : nullptr;
            holder && holder != watched && !WhoHasTheKeyboard::waitsForUser(*holder))
            WhoHasTheKeyboard::hand(*holder, window_, {}, true);
        return false;
    }
    if (watched == &window_) {
        // Sent as the child widget is made (or given to the window), before it is of its own kind.
        if (type == QEvent::ChildAdded)
            if (QObject* child = static_cast<QChildEvent*>(event)->child(); isChildWindow(child))
                child->installEventFilter(this);
        return false;
    }
    if (type == QEvent::Hide && isWatchedDialog(watched)) {
        // The keyboard it had goes to the dialog still up under it rather than to the window,
        // which that one blocks, or to no window at all.
        handKeyboardOnLater();
        // A dialog hides before it tells its answer (`finished`), and what showed it carries the
        // answer out then: what waited for the window goes on a turn later, from the window as
        // the answer left it.
        QTimer::singleShot(0, this, [this] {
            if (told_.gone)
                told_.gone();
        });
        return false;
    }
    if (type != QEvent::Show && type != QEvent::KeyPress)
        return false;
    auto* dialog = qobject_cast<QDialog*>(watched);
    if (!dialog || dialog->parentWidget() != &window_)
        return false;
    if (type == QEvent::Show) {
        std::erase_if(shown_, [dialog](const QPointer<QDialog>& shown) {
            return !shown || shown == dialog || !shown->isVisible();
        });
        shown_.emplace_back(dialog);
        if (dialog->isModal())
            dialog->addActions(QList<QAction*>(carried_.begin(), carried_.end()));
    }
    // Seen on its way to the dialog's own handling, which it goes on to.
    else if (dialog->isModal() && static_cast<QKeyEvent*>(event)->matches(QKeySequence::Cancel) && told_.escaped)
        told_.escaped();
    return false;
}

QDialog* DialogsOnWindow::dialogUp() const
{
    QDialog* working = nullptr;
    for (auto shown = shown_.rbegin(); shown != shown_.rend(); ++shown) {
        QDialog* dialog = shown->data();
        if (!dialog || !dialog->isVisible() || dialog->parentWidget() != &window_)
            continue;
        if (dialog->isModal())
            return dialog;
        if (!working)
            working = dialog;
    }
    // A question put up on its own that waits for the user, unseen, is up as well.
    for (QDialog* dialog : window_.findChildren<QDialog*>(Qt::FindDirectChildrenOnly))
        if (WhoHasTheKeyboard::waitsForUser(*dialog))
            return dialog;
    return working;
}

bool DialogsOnWindow::isModalDialogUp() const
{
    const QDialog* up = dialogUp();
    return up && up->isModal();
}

QWidget* DialogsOnWindow::keyboardHolder() const
{
    QDialog* up = dialogUp();
    if (!up)
        return nullptr;
    // A dialog that the dialog up shows in its turn (a file dialog's question) blocks it.
    QWidget* topModal = QApplication::activeModalWidget();
    for (QWidget* above = topModal; above; above = above->parentWidget())
        if (above == up)
            return topModal;
    return up;
}

void DialogsOnWindow::bringForward()
{
    window_.raise();
    QWidget* holder = keyboardHolder();
    if (!holder) {
        window_.activateWindow();
        return;
    }
    // Put up on its own while the user was elsewhere, it shows now.
    WhoHasTheKeyboard::showIfWaiting(*holder);
    holder->raise();
    holder->activateWindow();
}

void DialogsOnWindow::handKeyboardOnLater()
{
    // Told as Qt hides the dialog, before the keyboard has gone anywhere: it is handed on once
    // that has settled, where it is still owed.
    QTimer::singleShot(0, this, [this] {
        if (!isModalDialogUp())
            return;
        QWidget* holder = keyboardHolder();
        if (!holder || holder->isActiveWindow() || WhoHasTheKeyboard::waitsForUser(*holder)
            || WhoHasTheKeyboard::userIsElsewhere(window_))
            return;
        holder->activateWindow();
    });
}

bool DialogsOnWindow::waitForAnswer(std::function<void(bool answered)> ended)
{
    QDialog* dialog = dialogUp();
    if (!dialog || !dialog->isModal())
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
    // Heard while the dialog tells how it ended, before what showed it has carried the answer
    // out (its slot may come after this one, or the dialog is being destroyed): the wait ends on
    // the next turn, once the answer has been carried out.
    QTimer::singleShot(0, this, [ended = std::move(ended), answered] { ended(answered); });
}

void DialogsOnWindow::stopWaiting()
{
    for (const QMetaObject::Connection& connection : waitingFor_)
        disconnect(connection);
    waitingFor_ = {};
    ended_ = nullptr;
}
