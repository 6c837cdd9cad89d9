#include "window/AppendButtons.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QPropertyAnimation>
#include <QToolButton>

namespace {

constexpr int fadeMilliseconds = 300;
constexpr int edgeMargin = 4;

QToolButton* makeButton(QWidget& grid, QAction& action)
{
    auto* button = new QToolButton(&grid);
    button->setDefaultAction(&action);
    button->setFocusPolicy(Qt::NoFocus);
    auto* effect = new QGraphicsOpacityEffect(button);
    effect->setOpacity(0.0);
    button->setGraphicsEffect(effect);
    // One fade per button, turned round when Alt changes midway; it ends with the button.
    auto* fade = new QPropertyAnimation(effect, "opacity", button);
    fade->setDuration(fadeMilliseconds);
    button->hide();
    return button;
}

} // namespace

AppendButtons::AppendButtons(QWidget& window, QWidget& grid, QAction& appendColumn, QAction& appendRow)
    : QObject(&grid), window_(window), grid_(grid), appendColumnButton_(makeButton(grid, appendColumn)),
      appendRowButton_(makeButton(grid, appendRow))
{
    // Alt reaches whichever widget of the window has the keyboard: the grid, an editor, the tabs.
    qApp->installEventFilter(this);
    grid.installEventFilter(this);
}

bool AppendButtons::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A menu opened by Alt and a letter takes the keyboard: Alt is released there.
        if (event->type() == QEvent::KeyRelease && key->key() == Qt::Key_Alt) {
            setAltKeyDown(false);
            break;
        }
        auto* receiver = qobject_cast<QWidget*>(watched);
        if (!receiver || receiver->window() != &window_)
            break;
        if (key->key() == Qt::Key_Alt)
            setAltKeyDown(event->type() == QEvent::KeyPress);
        else if (!(key->modifiers() & Qt::AltModifier))
            setAltKeyDown(false);
        break;
    }
    case QEvent::Show:
        // A menu or another popup takes the keyboard while it is up.
        if (auto* shown = qobject_cast<QWidget*>(watched); shown && shown->windowType() == Qt::Popup)
            setAltKeyDown(false);
        break;
    case QEvent::WindowDeactivate:
        if (watched == &window_)
            setAltKeyDown(false);
        break;
    case QEvent::Resize:
        if (watched == &grid_)
            place();
        break;
    default: break;
    }
    return false;
}

void AppendButtons::setAltKeyDown(bool down)
{
    if (down == altKeyDown_)
        return;
    altKeyDown_ = down;
    setAppendButtonsVisible(down);
}

void AppendButtons::setAppendButtonsVisible(bool show)
{
    if (show) {
        place();
        appendColumnButton_->show();
        appendRowButton_->show();
        appendColumnButton_->raise();
        appendRowButton_->raise();
    }
    fade(*appendColumnButton_, show);
    fade(*appendRowButton_, show);
}

void AppendButtons::fade(QToolButton& button, bool show)
{
    auto* fade = button.findChild<QPropertyAnimation*>();
    auto* effect = static_cast<QGraphicsOpacityEffect*>(button.graphicsEffect());
    fade->stop();
    fade->disconnect(this);
    fade->setStartValue(effect->opacity());
    fade->setEndValue(show ? 1.0 : 0.0);
    if (!show)
        connect(fade, &QPropertyAnimation::finished, this, [&button] { button.hide(); });
    fade->start();
}

void AppendButtons::place()
{
    QRect area = grid_.rect();
    if (auto* scrollArea = qobject_cast<QAbstractScrollArea*>(&grid_))
        area = scrollArea->viewport()->geometry();
    const QSize column = appendColumnButton_->sizeHint();
    const QSize row = appendRowButton_->sizeHint();
    appendColumnButton_->setGeometry(QRect(QPoint(area.right() - column.width() - edgeMargin, area.center().y() - column.height() / 2), column));
    appendRowButton_->setGeometry(QRect(QPoint(area.center().x() - row.width() / 2, area.bottom() - row.height() - edgeMargin), row));
}
