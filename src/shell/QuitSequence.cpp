#include "shell/QuitSequence.h"

#include "shell/DocumentWindows.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#if QT_CONFIG(sessionmanager)
#include <QSessionManager>
#endif

#include <utility>

QuitSequence::QuitSequence(OpensDocuments& documents, std::function<void()> endProgram)
    : documents_(documents), endProgram_(std::move(endProgram))
{
    if (!endProgram_)
        endProgram_ = [this] {
            // The application's own handling of Quit ends the event loop now.
            ending_ = true;
            QCoreApplication::quit();
        };
    if (QCoreApplication* application = QCoreApplication::instance())
        application->installEventFilter(this);
#if QT_CONFIG(sessionmanager)
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(application, &QGuiApplication::commitDataRequest, this, &QuitSequence::commitData,
                Qt::DirectConnection);
#endif
}

QuitSequence::~QuitSequence()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
}

void QuitSequence::quit()
{
    // A second request while the questions are up goes on with the first, and shows again what
    // it waits for.
    if (quitting_) {
        documents_.showWhatClosingWaitsFor();
        return;
    }
    quitting_ = true;
    documents_.closeAllDocuments([this](bool allClosed) { documentsClosed(allClosed); });
}

void QuitSequence::documentsClosed(bool allClosed)
{
    quitting_ = false;
    if (!allClosed)
        return;
    QApplication::closeAllWindows();
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowType() != Qt::Popup && widget->windowType() != Qt::ToolTip)
            return;
    endProgram_();
}

bool QuitSequence::commitSessionData(bool allowsInteraction, bool hasUnsavedEdits)
{
    if (!allowsInteraction || !hasUnsavedEdits)
        return false;
    // Not inside the session manager's call: the questions are asked on the event loop.
    QTimer::singleShot(0, this, [this] { quit(); });
    return true;
}

void QuitSequence::commitData(QSessionManager& manager)
{
#if QT_CONFIG(sessionmanager)
    if (commitSessionData(manager.allowsInteraction(), documents_.hasUnsavedEdits()))
        manager.cancel();
#else
    (void)manager;
#endif
}

bool QuitSequence::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Quit || watched != QCoreApplication::instance() || ending_)
        return false;
    quit();
    return true;
}
