#include "documentfiles/BackgroundWork.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QProgressDialog>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace {

// Keeps the user's input from the window while the job runs, before the dialog shows too.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget* window) : window_(window)
    {
        if (window_)
            QCoreApplication::instance()->installEventFilter(this);
    }
    ~InputBlocker() override
    {
        if (window_)
            QCoreApplication::instance()->removeEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
            return watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == window_;
        default:
            return false;
        }
    }

private:
    QWidget* window_;
};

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

    const InputBlocker blocker(window);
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
