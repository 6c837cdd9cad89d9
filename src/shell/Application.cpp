#include "shell/Application.h"

#include "shell/AppDelegate.h"
#include "shell/AppInfo.h"
#include "shell/AppLogger.h"
#include "shell/AutosaveHold.h"
#include "shell/CommandLine.h"
#include "shell/ErrorHandler.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#ifdef CORAVELLE_TEST_HOOKS
#include "documents/DocumentImporter.h"
#endif

#include <chrono>
#include <clocale>
#include <filesystem>
#include <iostream>
#include <stdexcept>
#include <thread>

namespace {

// Reports the first paint of any window once.
class FirstPaintWatch : public QObject {
public:
    explicit FirstPaintWatch(std::function<void(QWidget&)> afterPaint) : afterPaint_(std::move(afterPaint)) {}

protected:
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && object->isWidgetType() && afterPaint_) {
            auto* window = static_cast<QWidget*>(object)->window();
            // Once the paint event has been handled: a filter sees it before the widget paints.
            QTimer::singleShot(0, window, [window, afterPaint = std::move(afterPaint_)] { afterPaint(*window); });
            afterPaint_ = nullptr;
        }
        return false;
    }

private:
    std::function<void(QWidget&)> afterPaint_;
};

// Whether any window of the program is shown.
bool anyWindowShown()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible())
            return true;
    return false;
}

#ifdef CORAVELLE_TEST_HOOKS
// The journeys' hooks into the program, each an environment variable read at the start. Built
// only where the CMake option CORAVELLE_TEST_HOOKS asks for them (off unless given, whether or not
// the tests are built; see CMakeLists.txt): a program built without them, as it is installed,
// reads none of these variables.

// The end-to-end journeys reach the error alert and its report through this: nothing a user
// does raises an unexpected error on purpose.
void raiseErrorAskedFor(AppDelegate& delegate)
{
    const QByteArray message = qgetenv("CORAVELLE_RAISE_UNEXPECTED_ERROR");
    if (!message.isEmpty())
        delegate.services().errors.logError(std::make_exception_ptr(std::runtime_error(message.toStdString())));
}

// The end-to-end journeys hold a read still through this, to see what its window does while the
// read is under way however quick the machine: while the file CORAVELLE_HOLD_READS names is
// there, each read on a worker waits at its start, until it is given up (Cancel, a close) or the
// journey removes the file. A read on the main thread, which would keep the window from
// answering, is never held.
void holdReadsAskedFor()
{
    const QByteArray flag = qgetenv("CORAVELLE_HOLD_READS");
    if (flag.isEmpty())
        return;
    setReadStartHook([flag = std::filesystem::path(flag.toStdString())](const std::filesystem::path&,
                                                                          const std::stop_token& stop) {
        std::error_code error;
        while (stop.stop_possible() && !stop.stop_requested() && std::filesystem::exists(flag, error))
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    });
}

// The end-to-end journeys keep an edit unsaved through this, to see a question about the file
// changed on disk however slow the machine: while the file CORAVELLE_HOLD_AUTOSAVES names is
// there, the autosave after a quiet spell waits. A close, a quit and Save write as ever.
void holdAutosavesAskedFor()
{
    const QByteArray flag = qgetenv("CORAVELLE_HOLD_AUTOSAVES");
    if (flag.isEmpty())
        return;
    setAutosaveHoldHook([flag = std::filesystem::path(flag.toStdString())] {
        std::error_code error;
        return std::filesystem::exists(flag, error);
    });
}

#else
void raiseErrorAskedFor(AppDelegate&) {}
void holdReadsAskedFor() {}
void holdAutosavesAskedFor() {}
#endif

} // namespace

int runApplication(int argc, char** argv, const LaunchOptions& options)
{
    const std::string program = argc > 0 ? std::filesystem::path(argv[0]).filename().string() : "coravelle";
    const CommandLine commandLine = parseCommandLine(std::vector<std::string>(argv + std::min(argc, 1), argv + argc));
    switch (commandLine.action) {
    case CommandLine::Action::showHelp:
        std::cout << helpText(program);
        return 0;
    case CommandLine::Action::showVersion:
        std::cout << versionText() << "\n";
        return 0;
    case CommandLine::Action::usageError:
        std::cerr << program << ": " << commandLine.problem << "\n" << usageLine(program) << "\n";
        return 2;
    case CommandLine::Action::openFiles:
        break;
    }

    SingleInstance instance = SingleInstance::start(processEnvironment(), commandLine.files);
    if (instance.forwarded())
        return 0;

    // Qt reads no options of its own from our command line: file names stay file names.
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QApplication application(qtArgc, qtArgv);
    // Qt takes the user's locale for the C library too; numbers in files and settings are read
    // and written in the C locale whatever the user's locale is.
    std::setlocale(LC_NUMERIC, "C");
    QApplication::setApplicationName(QStringLiteral("coravelle"));
    QApplication::setApplicationDisplayName(QString::fromStdString(applicationInfo().name));
    QApplication::setApplicationVersion(QString::fromStdString(applicationInfo().version));
    QApplication::setDesktopFileName(QStringLiteral("coravelle"));

    FirstPaintWatch firstPaint(options.afterFirstPaint);
    if (options.afterFirstPaint)
        application.installEventFilter(&firstPaint);

    holdReadsAskedFor();
    holdAutosavesAskedFor();
    AppDelegate delegate;
    delegate.setMakeDocuments(options.makeDocuments);
    delegate.applicationWillFinishLaunching();
    // A start whose arguments were only URL commands - a preference, an unknown command, an
    // open the user refused - shows no window: once it has carried them out, and nothing a later
    // start handed over waits, it ends rather than run on unseen. Closing the last window ends
    // it otherwise.
    const auto endWithoutWindows = [&instance, &delegate] {
        if (!anyWindowShown() && !instance.hasPendingArguments() && !delegate.isTellingUnopenedFiles())
            QCoreApplication::quit();
    };
    instance.listen(
        [&delegate, &endWithoutWindows](const std::vector<std::string>& arguments, bool more) {
            delegate.openHandedOverArguments(arguments, more);
            if (!more)
                endWithoutWindows();
        },
        applicationLogger());
    // Once the event loop runs: documents open and windows show from inside it, and a quit
    // for want of windows takes effect (QCoreApplication::exit does nothing before exec).
    QTimer::singleShot(0, &application, [&delegate, &endWithoutWindows, files = instance.arguments()] {
        delegate.applicationDidFinishLaunching();
        delegate.openArguments(files);
        delegate.documents().reopenUnfinishedSaves();
        raiseErrorAskedFor(delegate);
        endWithoutWindows();
    });
    const int status = application.exec();
    // Later starts are no longer heard once the delegate goes.
    instance.stopListening();
    return status;
}
