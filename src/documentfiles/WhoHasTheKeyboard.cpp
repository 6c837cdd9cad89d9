#include "documentfiles/WhoHasTheKeyboard.h"

#include "platform/KeyboardFocusNow.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace {

// How soon after a window shows a window system that activates what it shows has done so, on a
// busy machine too; an activation later than this is the user's own.
constexpr int showActivationMs = 500;

// A dialog's marks, as properties, so that any holder of the dialog can tell them.
constexpr const char* waitingMark = "waitsForUser";
constexpr const char* askedMark = "keyboardAsked";

// Waits, as a child of the dialog, for the user to go to the dialog's window, and shows the
// dialog then. Goes with the dialog.
class ShowsOnceUserIsIn : public QObject {
public:
    ShowsOnceUserIsIn(QDialog& dialog, QWidget& window) : QObject(&dialog), dialog_(dialog), window_(&window)
    {
        dialog.setProperty(waitingMark, true);
        window.installEventFilter(this);
    }

    void showNow()
    {
        if (!dialog_.property(waitingMark).toBool())
            return;
        dialog_.setProperty(waitingMark, false);
        if (window_)
            window_->removeEventFilter(this);
        dialog_.open();
        deleteLater();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == window_ && event->type() == QEvent::WindowActivate)
            // Once the activation has settled, and only if the user is still there.
            QTimer::singleShot(0, this, [this] {
                if (window_ && WhoHasTheKeyboard::userIsIn(*window_))
                    showNow();
            });
        return QObject::eventFilter(watched, event);
    }

private:
    QDialog& dialog_;
    QPointer<QWidget> window_;
};

// Gives back the keyboard that a window system gave `shown` as it showed, unasked.
class GivesBackUnaskedKeyboard : public QObject {
public:
    explicit GivesBackUnaskedKeyboard(QWidget& shown) : QObject(&shown), shown_(shown)
    {
        shown.installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* focus) { noteUserWindow(focus); });
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &shown_)
            return QObject::eventFilter(watched, event);
        if (event->type() == QEvent::Show) {
            shownAt_.start();
            shown_.setProperty(askedMark, false);
            if (QWidget* active = QApplication::activeWindow(); active != &shown_)
                userWindow_ = active;
        } else if (event->type() == QEvent::WindowActivate && shown_.testAttribute(Qt::WA_ShowWithoutActivating)
                   && shownAt_.isValid() && shownAt_.elapsed() < showActivationMs
                   && !shown_.property(askedMark).toBool() && userWindow_ && userWindow_->isVisible()
                   && userWindow_ != shown_.parentWidget()) {
            // The user was elsewhere: in its own window, the keyboard is the shown window's to ask for.
            QTimer::singleShot(0, this, [this] {
                if (userWindow_ && userWindow_->isVisible() && shown_.isActiveWindow())
                    userWindow_->activateWindow();
            });
            // Nothing else takes the window system's doing for the user's move.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void noteUserWindow(QWindow* focus)
    {
        if (!focus || !shownAt_.isValid())
            return;
        for (QWidget* window : QApplication::topLevelWidgets())
            if (window != &shown_ && window->windowHandle() == focus)
                userWindow_ = window;
    }

    QWidget& shown_;
    QPointer<QWidget> userWindow_;
    QElapsedTimer shownAt_;
};

} // namespace

bool WhoHasTheKeyboard::userIsIn(const QWidget& window) { return keyboardPlace(window) == KeyboardPlace::within; }

bool WhoHasTheKeyboard::userIsElsewhere(const QWidget& window)
{
    return keyboardPlace(window) == KeyboardPlace::elsewhere;
}

void WhoHasTheKeyboard::showOnItsOwn(QDialog& dialog, QWidget& window)
{
    // With no window at all, as for a moment after a dialog of the window closed, it takes the
    // keyboard from nobody.
    if (!userIsElsewhere(window)) {
        dialog.open();
        return;
    }
    new ShowsOnceUserIsIn(dialog, window);
    QApplication::alert(&window);
}

bool WhoHasTheKeyboard::waitsForUser(const QWidget& dialog) { return dialog.property(waitingMark).toBool(); }

void WhoHasTheKeyboard::showIfWaiting(QWidget& dialog)
{
    if (!waitsForUser(dialog))
        return;
    for (QObject* child : dialog.children())
        if (auto* shows = dynamic_cast<ShowsOnceUserIsIn*>(child)) {
            shows->showNow();
            return;
        }
}

void WhoHasTheKeyboard::hand(QWidget& taker, const QWidget& window, std::function<void()> dropped,
                             bool orWhereNoneHasIt)
{
    QTimer::singleShot(
        0, &taker,
        [taker = &taker, window = QPointer<const QWidget>(&window), dropped = std::move(dropped), orWhereNoneHasIt] {
            if (!window || !taker->isVisible())
                return;
            const KeyboardPlace place = keyboardPlace(*window);
            if (place != KeyboardPlace::within && !(orWhereNoneHasIt && place == KeyboardPlace::nowhere)) {
                if (dropped)
                    dropped();
                return;
            }
            taker->setProperty(askedMark, true);
            // Asked even of a window that has it: a request of its window's still on its way to the
            // window system is answered first.
            taker->activateWindow();
        });
}

void WhoHasTheKeyboard::keepKeyboardFrom(QWidget& shown)
{
    for (QObject* child : shown.children())
        if (dynamic_cast<GivesBackUnaskedKeyboard*>(child))
            return;
    new GivesBackUnaskedKeyboard(shown);
}
