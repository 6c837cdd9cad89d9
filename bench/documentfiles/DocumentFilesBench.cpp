// Opening and saving a delimited-text file of 1,000,000 rows x 10 columns as the program does:
// through the document controller, read on a worker behind the progress dialog, the window
// shown and painted; beside the converter's read of the same file. Also opening very wide
// tables (a JSON object of 1,000,000 keys; 100,000 columns x 100 rows), opening 100,000 rows
// of JSON and of delimited text, measuring the widths of a 1,000,000-row column, an arrow key
// with a copy of the cell it reaches, and rows removed, pasted or typed with the copy that
// follows. Offscreen platform unless QT_QPA_PLATFORM names another.
#include "DataGenerator.h"
#include "QuietDocumentServices.h"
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
#include "presenters/TableViewModel.h"
#include "state/ChangeCell.h"
#include "state/SelectionAction.h"
#include "state/TableTargetingAction.h"
#include "window/ColumnSizing.h"
#include "window/GridView.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"
#include "window/TableWindowParts.h"
#include "window/TableCellFontSizeController.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QThreadPool>
#include <QClipboard>
#include <QTimer>
#include <QtTest/QTest>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <optional>

#include <unistd.h>

namespace {

constexpr std::size_t rows = 1'000'000;

using Services = QuietDocumentServices;

// A file of this process in the temporary folder: benches of other checkouts may run beside it.
std::filesystem::path benchFile(const std::string& name)
{
    return std::filesystem::temp_directory_path() / (std::to_string(QCoreApplication::applicationPid()) + "-" + name);
}

const std::filesystem::path& dataFile()
{
    static const std::filesystem::path path = [] {
        const auto file = benchFile("coravelle-documentfiles-bench.csv");
        std::ofstream(file, std::ios::binary) << benchdata::delimitedText(rows, ',');
        return file;
    }();
    return path;
}

// The same table of 100,000 rows as comma-separated text and as a JSON array of objects.
const std::filesystem::path& hundredThousandRowsFile(DocumentType type)
{
    constexpr std::size_t fileRows = 100'000;
    static const std::filesystem::path csv = [] {
        const auto file = benchFile("coravelle-documentfiles-bench-100k.csv");
        std::ofstream(file, std::ios::binary) << benchdata::delimitedText(fileRows, ',');
        return file;
    }();
    static const std::filesystem::path json = [] {
        const auto file = benchFile("coravelle-documentfiles-bench-100k.json");
        std::ofstream(file, std::ios::binary) << benchdata::jsonArray(fileRows);
        return file;
    }();
    return type == DocumentType::json ? json : csv;
}

// Resident memory of the process in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// A JSON array of one object with 1,000,000 keys: "k0":0, "k1":1, ...
const std::filesystem::path& millionKeysFile()
{
    static const std::filesystem::path path = [] {
        const auto file = benchFile("coravelle-documentfiles-bench-keys.json");
        std::string text = "[{";
        for (int key = 0; key < 1'000'000; ++key)
            text += (key ? ",\"k" : "\"k") + std::to_string(key) + "\":" + std::to_string(key);
        text += "}]";
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

// Comma-separated text of 100,000 columns x 100 rows under a heading line.
const std::filesystem::path& wideFile()
{
    static const std::filesystem::path path = [] {
        const auto file = benchFile("coravelle-documentfiles-bench-wide.csv");
        constexpr int columns = 100'000;
        std::string text;
        for (int row = 0; row <= 100; ++row) {
            for (int column = 0; column < columns; ++column) {
                if (column)
                    text += ',';
                text += row == 0 ? "c" + std::to_string(column) : std::to_string(row * 7 + column % 1000);
            }
            text += '\n';
        }
        std::ofstream(file, std::ios::binary) << text;
        return file;
    }();
    return path;
}

void BM_ConverterRead(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(dataFile(), DocumentType::csv, ImportOptions{}));
    state.SetLabel("1,000,000 x 10 csv");
}
BENCHMARK(BM_ConverterRead)->Unit(benchmark::kMillisecond)->Iterations(3);

// From the open command to the window shown and painted, ready for input: read, every
// column measured, painted. `longestStallMs` is the longest time the event loop went
// without a turn meanwhile.
void openBench(benchmark::State& state, const std::filesystem::path& file, int expectedColumns)
{
    Services services;
    double longestStall = 0;
    double shown = 0;
    for (auto _ : state) {
        StallWatch watch;
        double shownMs = 0;
        TableDocument* document = openToPaintedWindow(services, file, shownMs);
        longestStall = std::max(longestStall, watch.longestMs());
        shown += shownMs;
        state.PauseTiming();
        state.counters["residentPerFileByte"] = residentBytes() / double(std::filesystem::file_size(file));
        if (!document || services.controller.documents().empty())
            state.SkipWithError("the file did not open");
        else if (services.controller.windowControllerOf(*document).parts()->grid().model()->columnCount() != expectedColumns)
            state.SkipWithError("the grid lacks columns");
        else
            document->close();
        settle();
        state.ResumeTiming();
    }
    state.counters["longestStallMs"] = longestStall;
    state.counters["shownMs"] = shown / double(state.iterations());
}

void BM_OpenDocument(benchmark::State& state) { openBench(state, dataFile(), 10); }
BENCHMARK(BM_OpenDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 rows read by the converter and opened in a window, as JSON (0) and as delimited
// text (1): the open should cost no more than twice the read for either.
DocumentType hundredThousandRowsType(const benchmark::State& state)
{
    return state.range(0) == 0 ? DocumentType::json : DocumentType::csv;
}

void BM_ConverterRead100kRows(benchmark::State& state)
{
    const DocumentType type = hundredThousandRowsType(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(hundredThousandRowsFile(type), type, ImportOptions{}));
    state.SetLabel(type == DocumentType::json ? "json" : "csv");
}
BENCHMARK(BM_ConverterRead100kRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_Open100kRows(benchmark::State& state)
{
    const DocumentType type = hundredThousandRowsType(state);
    openBench(state, hundredThousandRowsFile(type), type == DocumentType::json ? 11 : 10);
    state.SetLabel(type == DocumentType::json ? "json" : "csv");
}
BENCHMARK(BM_Open100kRows)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(10);

void BM_ConverterReadMillionKeys(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(millionKeysFile(), DocumentType::json, ImportOptions{}));
    state.SetLabel("1 object of 1,000,000 keys");
}
BENCHMARK(BM_ConverterReadMillionKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenMillionKeys(benchmark::State& state) { openBench(state, millionKeysFile(), 1'000'000); }
BENCHMARK(BM_OpenMillionKeys)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ConverterReadWideTable(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(wideFile(), DocumentType::csv, ImportOptions{}));
    state.SetLabel("100,000 columns x 100 rows csv");
}
BENCHMARK(BM_ConverterReadWideTable)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_OpenWideTable(benchmark::State& state) { openBench(state, wideFile(), 100'000); }
BENCHMARK(BM_OpenWideTable)->Unit(benchmark::kMillisecond)->Iterations(3);

// The fitting width of one 1,000,000-row column of the 1,000,000 x 10 table (column 1: row
// numbers; column 10: texts of about 25 characters), on one thread and on as many as the
// program uses: the estimating pass over every cell and the few texts measured with the font.
void BM_AutoSizeMillionRowColumn(benchmark::State& state)
{
    const ImportedDocument imported = DocumentImporter().importDocument(dataFile(), DocumentType::csv, ImportOptions{});
    const TableViewModel viewModel = TableViewModel::of(imported.document.selectedTable()->table(), AlignmentViewModel::left);
    const QFont font = QApplication::font();
    const columnsizing::HeadingFont heading{font, 8};
    // Held across the measures, as a grid holds it.
    const std::shared_ptr<QThreadPool> helpers = columnsizing::helperThreads();
    for (auto _ : state)
        benchmark::DoNotOptimize(columnsizing::fittingWidths(viewModel, {static_cast<int>(state.range(0))}, font, heading,
                                                             {}, static_cast<int>(state.range(1)), helpers.get()));
}
BENCHMARK(BM_AutoSizeMillionRowColumn)
    ->Args({0, 1})
    ->Args({9, 1})
    ->Args({9, QThread::idealThreadCount()})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

// The 1,000,000-row document opened to its painted window; a file that did not open fails the case.
TableDocument* openDataFile(benchmark::State& state, Services& services)
{
    double shownMs = 0;
    TableDocument* document = openToPaintedWindow(services, dataFile(), shownMs);
    if (!document)
        state.SkipWithError("the file did not open");
    return document;
}

// Down and Ctrl+C on the open 1,000,000-row document, as keys to its window: the key binding,
// the selection through the store and the presenters, the copy onto the clipboard, and the
// paint that follows. Each step moves one row further down.
void BM_ArrowKeyAndCopy(benchmark::State& state)
{
    Services services;
    TableDocument* document = openDataFile(state, services);
    if (!document)
        return;
    QWidget& window = services.controller.windowControllerOf(*document).window();
    window.activateWindow();
    settle();
    QClipboard* clipboard = QGuiApplication::clipboard();
    std::size_t copies = 0;
    for (auto _ : state) {
        const QString before = clipboard->text();
        // Keys go where the window's focus is, as the window system sends them.
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_Down);
        QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::processEvents();
        if (clipboard->text() != before)
            ++copies;
    }
    if (copies == 0)
        state.SkipWithError("the copies did not reach the clipboard");
    document->close();
    settle();
}
BENCHMARK(BM_ArrowKeyAndCopy)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A key to the window, where its focus is, as the window system sends it.
void typeKey(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(window.focusWidget() ? window.focusWidget() : &window, key, modifiers);
}

// A step that inserts or removes rows of the open 1,000,000-row document, then Ctrl+C: timed
// until the copy is on the clipboard (the step's keys, the store, the presenters, the grid's
// column widths, the paints, and whatever the columns' measure on workers costs the main thread
// meanwhile). `caughtUpMs` is when the grid had fitted its columns again after the step
// (mean; nothing asked to wait for it). Before each step, untimed, `prepare` selects where it
// acts; after it, Ctrl+Z undoes it.
void rowsStepBench(benchmark::State& state, const std::function<void(TableDocument&, QWidget&)>& prepare,
                   const std::function<void(QWidget&, WindowCommands&)>& step)
{
    Services services;
    TableDocument* document = openDataFile(state, services);
    if (!document)
        return;
    TableWindowController& controller = services.controller.windowControllerOf(*document);
    QWidget& window = controller.window();
    GridView& grid = controller.parts()->grid();
    window.activateWindow();
    while (grid.isCatchingUp())
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    settle();
    const auto rowCount = [&] { return document->store().state()->selectedTable()->tableSize().rows.value; };
    const std::uint64_t rows = rowCount();
    QClipboard* clipboard = QGuiApplication::clipboard();
    double caughtUpMs = 0;
    std::size_t copies = 0;
    for (auto _ : state) {
        state.PauseTiming();
        clipboard->setText(QStringLiteral("before the copy"));
        prepare(*document, window);
        settle();
        const QString before = clipboard->text();
        QElapsedTimer clock;
        clock.start();
        state.ResumeTiming();
        step(window, controller.interaction()->commands());
        typeKey(window, Qt::Key_C, Qt::ControlModifier);
        QCoreApplication::processEvents();
        state.PauseTiming();
        while (grid.isCatchingUp())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        caughtUpMs += double(clock.nsecsElapsed()) / 1e6;
        if (clipboard->text() != before)
            ++copies;
        const bool changed = rowCount() != rows;
        typeKey(window, Qt::Key_Z, Qt::ControlModifier);
        settle();
        while (grid.isCatchingUp())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!changed || rowCount() != rows) {
            state.SkipWithError("the step did not change the rows, or its undo did not bring them back");
            state.ResumeTiming();
            break;
        }
        state.ResumeTiming();
    }
    if (copies == 0)
        state.SkipWithError("the copies did not reach the clipboard");
    state.counters["caughtUpMs"] = caughtUpMs / double(std::max<benchmark::IterationCount>(1, state.iterations()));
    document->close();
    settle();
}

void selectCell(TableDocument& document, std::uint64_t column, std::uint64_t row)
{
    document.store().dispatch(
        StoreAction(TableTargetingAction{TableAction(SelectionAction::selectCell(CellSelection(Index(column), Index(row)))), std::nullopt}));
}

// Remove Row (a menu command) on a row in the middle.
void BM_RemoveRowThenCopy(benchmark::State& state)
{
    rowsStepBench(
        state, [](TableDocument& document, QWidget&) { selectCell(document, 2, rows / 2); },
        [](QWidget&, WindowCommands& commands) { commands.action(TableCommand::removeRow)->trigger(); });
}
BENCHMARK(BM_RemoveRowThenCopy)->Unit(benchmark::kMillisecond)->Iterations(20);

// Ctrl+V of 1,000 rows x 10 columns below the last row.
void BM_PasteRowsBelowTheLastThenCopy(benchmark::State& state)
{
    static const QString pasted = [] {
        QString text;
        for (int row = 1; row <= 1000; ++row)
            for (int column = 1; column <= 10; ++column)
                text += QStringLiteral("pasted %1 of row %2").arg(column).arg(row) + (column < 10 ? u'\t' : u'\n');
        return text;
    }();
    rowsStepBench(
        state,
        [](TableDocument& document, QWidget&) {
            selectCell(document, 1, rows + 1);
            QGuiApplication::clipboard()->setText(pasted);
            settle();
        },
        [](QWidget& window, WindowCommands&) { typeKey(window, Qt::Key_V, Qt::ControlModifier); });
}
BENCHMARK(BM_PasteRowsBelowTheLastThenCopy)->Unit(benchmark::kMillisecond)->Iterations(20);

// A short text typed into the cell below the last row, and Return.
void BM_RowTypedBelowTheLastThenCopy(benchmark::State& state)
{
    rowsStepBench(
        state, [](TableDocument& document, QWidget&) { selectCell(document, 1, rows + 1); },
        [](QWidget& window, WindowCommands&) {
            for (const Qt::Key key : {Qt::Key_T, Qt::Key_Y, Qt::Key_P, Qt::Key_E, Qt::Key_D, Qt::Key_Return})
                typeKey(window, key);
        });
}
BENCHMARK(BM_RowTypedBelowTheLastThenCopy)->Unit(benchmark::kMillisecond)->Iterations(20);

// An edit and Ctrl+S: the write runs on a worker; `longestStallMs` is the longest time the
// main thread's event loop went without a turn meanwhile. A file with a second hard link is
// written over itself, with a copy of it kept aside until its new contents are checked.
void saveBench(benchmark::State& state, bool hardLinked)
{
    Services services;
    const auto copy = benchFile("coravelle-documentfiles-bench-save.csv");
    const auto link = benchFile("coravelle-documentfiles-bench-save-link.csv");
    std::filesystem::copy_file(dataFile(), copy, std::filesystem::copy_options::overwrite_existing);
    std::filesystem::remove(link);
    if (hardLinked)
        std::filesystem::create_hard_link(copy, link);
    double shownMs = 0;
    TableDocument* document = openToPaintedWindow(services, copy, shownMs);
    double longestStall = 0;
    int round = 0;
    for (auto _ : state) {
        document->store().dispatch(StoreAction(TableTargetingAction{
            TableAction(ChangeCell{Coordinates{Index(1), Index(1)}, CellData::text("edit " + std::to_string(++round))}),
            std::nullopt}));
        StallWatch watch;
        std::optional<bool> written;
        document->save([&](bool wrote) { written = wrote; });
        while (!written)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        if (!*written)
            state.SkipWithError("the save failed");
        watch.beat();
        longestStall = std::max(longestStall, watch.longestMs());
    }
    state.counters["longestStallMs"] = longestStall;
    document->close();
    settle();
    std::filesystem::remove(copy);
    std::filesystem::remove(link);
}

void BM_SaveDocument(benchmark::State& state) { saveBench(state, false); }
BENCHMARK(BM_SaveDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_SaveHardLinkedDocument(benchmark::State& state) { saveBench(state, true); }
BENCHMARK(BM_SaveHardLinkedDocument)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char** argv)
{
    enterTestMode();
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Made before any timing.
    dataFile();
    millionKeysFile();
    wideFile();
    hundredThousandRowsFile(DocumentType::csv);
    hundredThousandRowsFile(DocumentType::json);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::filesystem::remove(dataFile());
    std::filesystem::remove(millionKeysFile());
    std::filesystem::remove(wideFile());
    std::filesystem::remove(hundredThousandRowsFile(DocumentType::csv));
    std::filesystem::remove(hundredThousandRowsFile(DocumentType::json));
    return 0;
}
