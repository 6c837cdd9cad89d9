#include "shell/ErrorHandler.h"

#include "shell/ErrorAlert.h"
#include "shell/ErrorDescription.h"
#include "shell/Logger.h"

#include <QCoreApplication>
#include <QThread>

ErrorHandler::ErrorHandler(Logger& logger, AlertPresenter& alerts, ReportEmailer& emailer)
    : logger_(logger), alerts_(alerts), emailer_(emailer)
{
}

void ErrorHandler::logError(const std::exception_ptr& error)
{
    logger_.error(describeError(error).debugDescription);
    QCoreApplication* application = QCoreApplication::instance();
    if (application && QThread::currentThread() != application->thread()) {
        QMetaObject::invokeMethod(application, [this, error] { showAlert(error); }, Qt::QueuedConnection);
        return;
    }
    showAlert(error);
}

void ErrorHandler::showAlert(const std::exception_ptr& error)
{
    ErrorAlert(error, alerts_, emailer_).runModal();
}

void ErrorHandler::handleException(std::optional<std::string> message, std::string function, std::string file,
                                   int line)
{
    logError(std::make_exception_ptr(LocatedError(std::move(message), std::move(function), std::move(file), line)));
}
