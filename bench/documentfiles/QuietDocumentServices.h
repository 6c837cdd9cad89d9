#pragma once

// What the document benchmarks open documents with: the document controller over services that
// log, ask, notify and open nothing, and a watch of the main thread's event loop.
#include "documentfiles/AsksUser.h"
#include "documentfiles/DocumentController.h"
#include "documentfiles/TableDocument.h"
#include "files/XdgFolders.h"
#include "settings/AppSettings.h"
#include "shell/AlertPresenter.h"
#include "shell/ErrorHandler.h"
#include "shell/Logger.h"
#include "shell/ReportEmailer.h"
#include "window/GridView.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowController.h"
#include "window/TableWindowParts.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <memory>

class QuietLogger : public Logger {
public:
    void log(LogLevel, std::string_view) override {}
};
class NoEmailer : public ReportEmailer {
public:
    using ReportEmailer::emailReport;
    void emailReport(const std::string&) override {}
};
class NoNotifications : public UserNotificationCenter {
public:
    void deliver(const SystemNotification&) override {}
};
class NoQuestions : public AsksUser {
public:
    void ask(const DocumentAlert& alert, QWidget*, Answered answered) override { answered(alert.escapeButton); }
    void chooseSaveLocation(QWidget*, const SaveLocationRequest&, SaveLocationChosen chosen) override
    {
        chosen(std::nullopt);
    }
    void chooseFilesToOpen(QWidget*, const std::vector<FileFilter>&, FilesChosen chosen) override { chosen({}); }
};
class NoURLs : public OpensURLs {
public:
    bool openURL(const std::string&) override { return true; }
};

struct QuietDocumentServices {
    QuietLogger logger;
    RecordingAlertPresenter alerts;
    NoEmailer emailer;
    ErrorHandler errors{logger, alerts, emailer};
    NoNotifications notifications;
    NoQuestions asks;
    NoURLs urls;
    std::shared_ptr<SettingsStore> settings = [] {
        auto store = std::make_shared<InMemorySettingsStore>();
        AppSettings(store).registerDefaults();
        return store;
    }();
    TableCellFontSizeController cellFontSize{settings};
    DocumentController controller{
        DocumentEnvironment{ShellServices{logger, errors, alerts, emailer, settings, notifications,
                                          RecordsFolder::inStateFolder(programFolderIn(stateHome(processEnvironment())))},
                            asks, urls, cellFontSize},
        nullptr};
};

// The longest time the main thread's event loop goes without a turn while it lives, seen by a
// 1 ms timer's ticks: a stall worth telling lasts 100 ms or more, and a zero timer would keep a
// core busy that the reading and measuring threads need. `beat` counts the time up to now as well.
// Of the time between two turns, the system tells how long the thread ran and how long it waited
// for a core; the rest it slept: on a lock, the disk, another thread (or a timer that woke it
// late). On a busy machine the clock's figure is mostly the wait for a core; the time asleep is
// mostly what the code made it wait for.
class StallWatch {
public:
    StallWatch()
    {
        sinceTurn_.start();
        atTurn_ = ThreadTimes::now();
        QObject::connect(&ticks_, &QTimer::timeout, [this] { beat(); });
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.start(1);
    }
    void beat()
    {
        const double turnMs = double(sinceTurn_.nsecsElapsed()) / 1e6;
        sinceTurn_.restart();
        const ThreadTimes now = ThreadTimes::now();
        longest_ = std::max(longest_, turnMs);
        if (now.known && atTurn_.known)
            longestAsleep_ = std::max(longestAsleep_, turnMs - (now.runningMs - atTurn_.runningMs) -
                                                          (now.waitingMs - atTurn_.waitingMs));
        atTurn_ = now;
    }
    double longestMs() const { return longest_; }
    // The longest time the thread slept between two turns; 0 where the system does not tell.
    double longestAsleepMs() const { return longestAsleep_; }

private:
    // The calling thread's time on a core and waiting for one, as the system counts them.
    struct ThreadTimes {
        bool known = false;
        double runningMs = 0;
        double waitingMs = 0;

        static ThreadTimes now()
        {
            std::ifstream stats("/proc/thread-self/schedstat");
            std::uint64_t runningNs = 0, waitingNs = 0;
            if (!(stats >> runningNs >> waitingNs))
                return {};
            return {true, double(runningNs) / 1e6, double(waitingNs) / 1e6};
        }
    };

    QElapsedTimer sinceTurn_;
    QTimer ticks_;
    ThreadTimes atTurn_;
    double longest_ = 0;
    double longestAsleep_ = 0;
};

// Opens the file through the controller and runs the event loop until the window shows it:
// read, grid caught up (rows and column widths), painted. `shownMs` is when the table had
// reached the grid and the window had painted it, before its columns were all measured.
inline TableDocument* openToPaintedWindow(QuietDocumentServices& services, const std::filesystem::path& file, double& shownMs)
{
    QElapsedTimer clock;
    clock.start();
    TableDocument* document = services.controller.openDocument(file, "");
    shownMs = 0;
    while (document && document->isReading()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (shownMs == 0 && !document->isBusy()) {
            QCoreApplication::processEvents();
            shownMs = double(clock.nsecsElapsed()) / 1e6;
        }
    }
    if (shownMs == 0)
        shownMs = double(clock.nsecsElapsed()) / 1e6;
    if (document)
        if (TableWindowParts* parts = services.controller.windowControllerOf(*document).parts())
            parts->grid().viewport()->repaint();
    QCoreApplication::processEvents();
    return document;
}

// An open of the file to its painted window (as openToPaintedWindow), watched: the longest
// times the event loop went without a turn meanwhile.
struct WatchedOpen {
    TableDocument* document = nullptr;
    double shownMs = 0;
    double longestStallMs = 0;
    double longestAsleepMs = 0;
};

inline WatchedOpen openWatched(QuietDocumentServices& services, const std::filesystem::path& file)
{
    StallWatch watch;
    WatchedOpen open;
    open.document = openToPaintedWindow(services, file, open.shownMs);
    watch.beat();
    open.longestStallMs = watch.longestMs();
    open.longestAsleepMs = watch.longestAsleepMs();
    return open;
}

inline void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

// Closes the document an open case opened, outside the case's timing; a file that did not open
// fails the case.
inline void closeUntimed(benchmark::State& state, TableDocument* document)
{
    state.PauseTiming();
    if (!document)
        state.SkipWithError("the file did not open");
    else
        document->close();
    settle();
    state.ResumeTiming();
}
