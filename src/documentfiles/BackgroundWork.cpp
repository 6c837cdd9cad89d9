#include "documentfiles/BackgroundWork.h"

#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

// Long enough that quick reads and saves never flash a dialog.
constexpr int progressDialogDelayMs = 400;
constexpr int progressRefreshMs = 100;
constexpr int progressSteps = 1000;

} // namespace

void runInBackground(QWidget* window, const std::string& label, bool cancellable,
                     const std::function<void(WorkProgress& progress, std::stop_token stop)>& job)
{
    WorkProgress progress;
    std::stop_source stopSource;
    std::exception_ptr failure;

    QProgressDialog dialog(QString::fromStdString(label), cancellable ? QObject::tr("Cancel") : QString(), 0,
                           progressSteps, window);
    dialog.setWindowModality(window ? Qt::WindowModal : Qt::ApplicationModal);
    dialog.setMinimumDuration(progressDialogDelayMs);
    dialog.setAutoClose(false);
    dialog.setAutoReset(false);
    if (!cancellable)
        dialog.setCancelButton(nullptr);
    QObject::connect(&dialog, &QProgressDialog::canceled, [&] { stopSource.request_stop(); });

    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, [&] {
        const std::uint64_t total = progress.total;
        const std::uint64_t done = progress.done;
        if (total > 0 && !stopSource.stop_requested())
            dialog.setValue(int(std::min<std::uint64_t>(done, total) * progressSteps / total));
    });
    refresh.start(progressRefreshMs);
    dialog.setValue(0);

    QEventLoop loop;
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    watcher.setFuture(QtConcurrent::run([&] {
        try {
            job(progress, stopSource.get_token());
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    if (!watcher.isFinished())
        loop.exec();
    watcher.waitForFinished();
    refresh.stop();
    dialog.reset();
    if (failure)
        std::rethrow_exception(failure);
}
