// Opening and saving a delimited-text file of 1,000,000 rows x 10 columns as the program does:
// through the document controller, read on a worker behind the progress dialog, the window
// shown and painted; beside the converter's read of the same file. Offscreen platform.
#include "DataGenerator.h"
#include "documentfiles/AsksUser.h"
#include "documentfiles/DocumentController.h"
#include "documentfiles/TableDocument.h"
#include "documents/DocumentImporter.h"
#include "settings/AppSettings.h"
#include "shell/AlertPresenter.h"
#include "shell/ErrorHandler.h"
#include "shell/Logger.h"
#include "shell/ReportEmailer.h"
#include "shell/TestMode.h"
#include "state/ChangeCell.h"
#include "state/TableTargetingAction.h"
#include "window/TableCellFontSizeController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

constexpr std::size_t rows = 1'000'000;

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
    std::optional<std::size_t> ask(const DocumentAlert& alert, QWidget*) override { return alert.escapeButton; }
    std::optional<ChosenFile> chooseSaveLocation(QWidget*, const std::vector<FileFilter>&, const std::filesystem::path&) override
    {
        return std::nullopt;
    }
    std::vector<ChosenFile> chooseFilesToOpen(QWidget*, const std::vector<FileFilter>&) override { return {}; }
};
class NoURLs : public OpensURLs {
public:
    bool openURL(const std::string&) override { return true; }
};

struct Services {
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
        DocumentEnvironment{ShellServices{logger, errors, alerts, emailer, settings, notifications}, asks, urls, cellFontSize},
        nullptr};
};

const std::filesystem::path& dataFile()
{
    static const std::filesystem::path path = [] {
        const auto file = std::filesystem::temp_directory_path() / "coravelle-documentfiles-bench.csv";
        std::ofstream(file, std::ios::binary) << benchdata::delimitedText(rows, ',');
        return file;
    }();
    return path;
}

void settle()
{
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

void BM_ConverterRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(dataFile(), DocumentType::csv, ImportOptions{}));
    state.SetLabel("1,000,000 x 10 csv");
}
BENCHMARK(BM_ConverterRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the open command to the window shown and painted, ready for input.
void BM_OpenDocument(benchmark::State& state)
{
    Services services;
    for (auto _ : state) {
        TableDocument* document = services.controller.openDocument(dataFile(), "");
        settle();
        state.PauseTiming();
        if (!document)
            state.SkipWithError("the file did not open");
        else
            document->close();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// An edit and Ctrl+S: the write runs on a worker; `longestStallMs` is the longest time the
// main thread's event loop went without a turn meanwhile.
void BM_SaveDocument(benchmark::State& state)
{
    Services services;
    const auto copy = std::filesystem::temp_directory_path() / "coravelle-documentfiles-bench-save.csv";
    std::filesystem::copy_file(dataFile(), copy, std::filesystem::copy_options::overwrite_existing);
    TableDocument* document = services.controller.openDocument(copy, "");
    settle();
    double longestStall = 0;
    int round = 0;
    for (auto _ : state) {
        document->store().dispatch(StoreAction(TableTargetingAction{
            TableAction(ChangeCell{Coordinates{Index(1), Index(1)}, CellData::text("edit " + std::to_string(++round))}),
            std::nullopt}));
        QElapsedTimer sinceTurn;
        sinceTurn.start();
        QTimer ticks;
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            longestStall = std::max(longestStall, double(sinceTurn.nsecsElapsed()) / 1e6);
            sinceTurn.restart();
        });
        ticks.start(0);
        if (!document->save())
            state.SkipWithError("the save failed");
        ticks.stop();
    }
    state.counters["longestStallMs"] = longestStall;
    document->close();
    settle();
    std::filesystem::remove(copy);
}
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    enterTestMode();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    dataFile(); // made before any timing
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(dataFile());
    return 0;
}
