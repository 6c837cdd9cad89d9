// The document window over 1,000,000 rows x 10 columns of delimited text (about 100 MB), on the
// offscreen platform. Each timed step ends with the grid painted, as a user would see it.
#include "DataGenerator.h"
#include "formats/CSVImporter.h"
#include "interaction/TableEventHandler.h"
#include "presenters/SelectionPresenter.h"
#include "presenters/TablePresenter.h"
#include "settings/SettingsStore.h"
#include "state/ChangeCell.h"
#include "state/DocumentStore.h"
#include "state/InsertRow.h"
#include "state/ResizeTable.h"
#include "state/SelectionAction.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowController.h"
#include "window/TableWindowParts.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <fstream>
#include <unistd.h>

namespace {

constexpr std::size_t rows = 1'000'000;

const std::string& fileBytes()
{
    static const std::string text = benchdata::delimitedText(rows, ',');
    return text;
}

Table readTable()
{
    std::string bytes = fileBytes();
    return CSVImporter().importBytes(std::move(bytes), TableFactory(), ImportOptions()).table;
}

// Resident memory of the process in bytes.
double residentBytes()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE));
}

// A document's store and window, wired as the document wires them.
struct OpenWindow : TableWindowControllerDelegate {
    explicit OpenWindow(TableCellFontSizeController& fontSize)
        : store(makeDocumentStore(undo, StoreServices{{}, {}, notifications})),
          controller(std::make_shared<TableWindowController>(fontSize)), documentPresenter(controller),
          tablePresenter(*controller), selectionPresenter(*controller)
    {
        controller->setStore(store.get());
        controller->setDelegate(this);
        controller->window().resize(1024, 768);
    }
    ~OpenWindow() override
    {
        store->unsubscribe(documentPresenter);
        store->unsubscribe(tablePresenter);
        store->unsubscribe(selectionPresenter);
    }
    void tableWindowDidLoad(TableWindowController&) override
    {
        store->subscribe(documentPresenter);
        store->subscribe(tablePresenter);
        store->subscribe(selectionPresenter);
    }
    void tableWindowWillClose(TableWindowController&) override {}

    GridView& grid() const { return controller->parts()->grid(); }
    void dispatch(TableAction action) { store->dispatch(TableTargetingAction{std::move(action), std::nullopt}); }
    // Runs what was deferred, which paints what the step changed; a step that asked for no
    // paint is painted once anyway, so that every step ends with one paint.
    void paint()
    {
        if (!paintCounter.watched) {
            grid().viewport()->installEventFilter(&paintCounter);
            paintCounter.watched = true;
        }
        const int before = paintCounter.paints;
        QCoreApplication::processEvents();
        if (paintCounter.paints == before)
            grid().viewport()->repaint();
    }

    struct PaintCounter : QObject {
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Paint)
                ++paints;
            return false;
        }
        int paints = 0;
        bool watched = false;
    } paintCounter;

    NotificationCenter notifications;
    UndoManager undo;
    std::unique_ptr<DocumentStore> store;
    std::shared_ptr<TableWindowController> controller;
    DocumentPresenter documentPresenter;
    TablePresenter tablePresenter;
    SelectionPresenter selectionPresenter;
};

TableCellFontSizeController& fontSize()
{
    static TableCellFontSizeController controller(std::make_shared<InMemorySettingsStore>());
    return controller;
}

// The converter's part of opening the file: bytes in memory to a table.
void BM_ReadFile(benchmark::State& state)
{
    fileBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(readTable());
}
BENCHMARK(BM_ReadFile)->Unit(benchmark::kMillisecond)->Iterations(3);

// The window's part: the read table into the store, the window made, shown and painted.
void BM_OpenWindowAndPaint(benchmark::State& state)
{
    const Table table = readTable();
    for (auto _ : state) {
        OpenWindow window(fontSize());
        const double before = residentBytes();
        window.store->dispatch(NotUndoable(DocumentAction::Replace{Document::singleTable(EditableTable(table))}));
        window.controller->showWindow();
        window.paint();
        state.counters["window_memory_per_file_byte"] = (residentBytes() - before) / double(fileBytes().size());
        state.counters["process_memory_per_file_byte"] = residentBytes() / double(fileBytes().size());
        state.PauseTiming();
        window.controller->window().close();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OpenWindowAndPaint)->Unit(benchmark::kMillisecond)->Iterations(3);

OpenWindow& openLargeWindow()
{
    static OpenWindow* window = [] {
        auto* opened = new OpenWindow(fontSize());
        opened->store->dispatch(NotUndoable(DocumentAction::Replace{Document::singleTable(EditableTable(readTable()))}));
        opened->controller->showWindow();
        opened->dispatch(SelectionAction::selectCell(CellSelection(Coordinates{Index(2), Index(2)})));
        opened->paint();
        return opened;
    }();
    return *window;
}

void BM_EditOneCell(benchmark::State& state)
{
    OpenWindow& window = openLargeWindow();
    std::int64_t value = 0;
    for (auto _ : state) {
        window.dispatch(ChangeCell{Coordinates{Index(2), Index(2)}, CellData::integer(++value)});
        window.paint();
    }
}
BENCHMARK(BM_EditOneCell)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// An inserted row in the middle; its undo is not timed.
void BM_InsertRowInTheMiddle(benchmark::State& state)
{
    OpenWindow& window = openLargeWindow();
    for (auto _ : state) {
        window.dispatch(InsertRow{InsertionPosition::before(Index(rows / 2)), {}});
        window.paint();
        state.PauseTiming();
        window.undo.undo();
        window.paint();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_InsertRowInTheMiddle)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Undoing an inserted row; the insertion is not timed.
void BM_UndoInsertedRow(benchmark::State& state)
{
    OpenWindow& window = openLargeWindow();
    for (auto _ : state) {
        state.PauseTiming();
        window.dispatch(InsertRow{InsertionPosition::before(Index(rows / 2)), {}});
        window.paint();
        state.ResumeTiming();
        window.undo.undo();
        window.paint();
    }
}
BENCHMARK(BM_UndoInsertedRow)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_PageDown(benchmark::State& state)
{
    OpenWindow& window = openLargeWindow();
    for (auto _ : state) {
        QKeyEvent pageDown(QEvent::KeyPress, Qt::Key_PageDown, Qt::NoModifier);
        QCoreApplication::sendEvent(&window.grid(), &pageDown);
        window.paint();
    }
}
BENCHMARK(BM_PageDown)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// An arrow key on the selected cell: the key binding, the selection action, both presenters,
// the selection outline and the paint. Alternates Right and Left, so the selection stays put.
void BM_ArrowKey(benchmark::State& state)
{
    OpenWindow& window = openLargeWindow();
    bool right = false;
    for (auto _ : state) {
        right = !right;
        QKeyEvent arrow(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(&window.grid(), &arrow);
        window.paint();
    }
}
BENCHMARK(BM_ArrowKey)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// An arrow key onto and off a cell of 50 MiB of text, the window showing it: painting and the
// cell's view model read only what fits in the cell, never the whole text.
void BM_ArrowKeyOverAHugeCell(benchmark::State& state)
{
    static OpenWindow* window = [] {
        auto* opened = new OpenWindow(fontSize());
        std::string csv = "a,b,c\nleft," + std::string(std::size_t(50) << 20, 'x') + ",right\n";
        Table table = CSVImporter().importBytes(std::move(csv), TableFactory(), ImportOptions()).table;
        opened->store->dispatch(NotUndoable(DocumentAction::Replace{Document::singleTable(EditableTable(std::move(table)))}));
        opened->controller->showWindow();
        // The cell left of it, in the table's one row: Right selects the huge cell, Left leaves it.
        opened->dispatch(SelectionAction::selectCell(CellSelection(Coordinates{Index(1), Index(1)})));
        opened->paint();
        return opened;
    }();
    // The window lives on from one run of the benchmark to the next: each key goes to the huge
    // cell or away from it, as the selection stands.
    const auto onHugeCell = [&] {
        return window->store->state()->selectedTable()->selectedCells().contains(CellSelection(Index(2), Index(1)));
    };
    for (auto _ : state) {
        const bool right = !onHugeCell();
        QKeyEvent arrow(QEvent::KeyPress, right ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QCoreApplication::sendEvent(&window->grid(), &arrow);
        window->paint();
        if (onHugeCell() != right)
            state.SkipWithError("the arrow keys did not select the huge cell and leave it");
    }
}
BENCHMARK(BM_ArrowKeyOverAHugeCell)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// A text size change while the grid shows the end of the table: every window takes the new
// row height. Alternates between two sizes.
void BM_TextSizeChangeAtTheEnd(benchmark::State& state)
{
    OpenWindow& window = openLargeWindow();
    window.grid().scrollToBottom();
    window.paint();
    bool larger = false;
    for (auto _ : state) {
        larger = !larger;
        fontSize().setPointSize(larger ? 14 : 12);
        window.paint();
    }
}
BENCHMARK(BM_TextSizeChangeAtTheEnd)->Unit(benchmark::kMillisecond)->Iterations(6);

// The document's event handler on the open window for the prune and resize commands; its
// resize dialog answers at once with the size asked for.
struct TableCommands : RoutesWindows, OpensFileExternally {
    explicit TableCommands(OpenWindow& window)
        : window(window), handler(*window.store, TableEventHandler::Services{*this, *this, nullptr, AppSettings(), {}})
    {
        window.store->subscribe(handler);
    }
    ~TableCommands() override { window.store->unsubscribe(handler); }

    void pickLatexVariant(Callback<LatexRenderOptions>) override {}
    void pickHTMLOptions(Callback<HTMLRenderOptions>) override {}
    void pickJSONOptions(Callback<JSONRenderOptions>) override {}
    void pickMarkdownVariant(MarkdownTableVariant, Callback<SerializerRenderOptions::Markdown>) override {}
    void pickTableSize(const TableSize&, Callback<TableSize> callback) override { callback(requestedSize); }
    void openFileWithDefaultEditor() override {}

    // Runs the command, waits for any work it left running and paints; true when it made
    // exactly one undo step.
    bool run(void (TableEventHandler::*command)())
    {
        const std::size_t steps = window.undo.undoCount();
        (handler.*command)();
        window.paint();
        window.undo.endEventGroup();
        return window.undo.undoCount() == steps + 1;
    }
    void undo()
    {
        window.undo.undo();
        window.paint();
    }

    OpenWindow& window;
    TableSize requestedSize;
    TableEventHandler handler;
};

TableSize largeTableSize() { return openLargeWindow().store->state()->selectedTable()->tableSize(); }

// Resize from the dialog's answer to the painted grid: the action, its undo entry, the
// presenters and the grid. The undo is not timed.
void resizeCase(benchmark::State& state, TableSize target)
{
    TableCommands commands(openLargeWindow());
    commands.requestedSize = target;
    for (auto _ : state) {
        if (!commands.run(&TableEventHandler::resizeTable)) {
            state.SkipWithError("the resize was not one undo step");
            break;
        }
        state.PauseTiming();
        commands.undo();
        state.ResumeTiming();
    }
}

void BM_ResizeToTwiceTheRows(benchmark::State& state)
{
    resizeCase(state, TableSize(largeTableSize().columns.value, 2 * rows));
}
BENCHMARK(BM_ResizeToTwiceTheRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeToTwiceTheColumns(benchmark::State& state)
{
    resizeCase(state, TableSize(2 * largeTableSize().columns.value, largeTableSize().rows.value));
}
BENCHMARK(BM_ResizeToTwiceTheColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeToTenRows(benchmark::State& state)
{
    resizeCase(state, TableSize(largeTableSize().columns.value, 10));
}
BENCHMARK(BM_ResizeToTenRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// The gaps between event-loop turns while it lives: a zero timer notes each turn.
class StallWatch {
public:
    StallWatch()
    {
        QObject::connect(&heartbeat_, &QTimer::timeout, [this] { beat(); });
        heartbeat_.start(0);
        clock_.start();
    }
    void beat()
    {
        const qint64 now = clock_.nsecsElapsed();
        longest_ = std::max(longest_, now - last_);
        if (now - last_ > 200'000'000)
            ++over200Ms_;
        last_ = now;
    }
    double longestMs() const { return double(longest_) / 1e6; }
    int stallsOver200Ms() const { return over200Ms_; }
    double elapsedMs() const { return double(clock_.nsecsElapsed()) / 1e6; }

private:
    QTimer heartbeat_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    int over200Ms_ = 0;
};

// The grid takes rows in slices, one per event-loop turn: the step ends when the grid has them
// all, painted. Counts the longest time between event-loop turns, the step itself included,
// and, untimed, one more paint of the grid and the undo (the rows' removal).
void resizeInSlicesCase(benchmark::State& state, TableSize target)
{
    TableCommands commands(openLargeWindow());
    commands.requestedSize = target;
    GridModel& model = commands.window.grid().gridModel();
    model.setRowsPerSlice(int(state.range(0)));
    double longest = 0, over200Ms = 0, progressSignals = 0, paintMs = 0, undoMs = 0;
    for (auto _ : state) {
        int progress = 0;
        const QMetaObject::Connection counting = QObject::connect(&model, &GridModel::rowProgress, [&] { ++progress; });
        StallWatch watch;
        const std::size_t steps = commands.window.undo.undoCount();
        commands.handler.resizeTable();
        watch.beat();
        while (model.heldBackRows() > 0)
            QCoreApplication::processEvents();
        commands.window.paint();
        watch.beat();
        commands.window.undo.endEventGroup();
        QObject::disconnect(counting);
        if (commands.window.undo.undoCount() != steps + 1) {
            state.SkipWithError("the resize was not one undo step");
            break;
        }
        longest = std::max(longest, watch.longestMs());
        over200Ms = std::max(over200Ms, double(watch.stallsOver200Ms()));
        progressSignals = progress;
        state.PauseTiming();
        QElapsedTimer clock;
        clock.start();
        commands.window.grid().viewport()->repaint();
        paintMs = std::max(paintMs, double(clock.nsecsElapsed()) / 1e6);
        clock.restart();
        commands.undo();
        undoMs = std::max(undoMs, double(clock.nsecsElapsed()) / 1e6);
        state.ResumeTiming();
    }
    model.setRowsPerSlice(GridModel::defaultRowsPerSlice);
    state.counters["longest_stall_ms"] = longest;
    state.counters["stalls_over_200ms"] = over200Ms;
    state.counters["progress_signals"] = progressSignals;
    state.counters["paint_after_ms"] = paintMs;
    state.counters["undo_ms"] = undoMs;
}

// The most the dialog allows; the argument is the rows per slice. Past about 80,000,000 rows
// (at the default row height) the row header's length in pixels overflows an int, and every
// paint of the grid then takes hundreds of milliseconds.
void BM_ResizeToTheMostRows(benchmark::State& state)
{
    resizeInSlicesCase(state, TableSize(largeTableSize().columns.value, 100'000'000));
}
BENCHMARK(BM_ResizeToTheMostRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(GridModel::defaultRowsPerSlice)
    ->Arg(100'000'000);

void BM_ResizeToFiftyMillionRows(benchmark::State& state)
{
    resizeInSlicesCase(state, TableSize(largeTableSize().columns.value, 50'000'000));
}
// The argument is the rows per slice; 100,000,000 tells the grid of all rows at once. Each
// argument is best run in a process of its own: the grid's row header keeps the memory it grew
// to, and a later run finds it grown.
BENCHMARK(BM_ResizeToFiftyMillionRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Arg(1'000'000)
    ->Arg(2'000'000)
    ->Arg(4'000'000)
    ->Arg(100'000'000);

// A window opened on a table of 50,000,000 rows (the large table with empty rows added): the
// grid's reset shows the first slice, the rest follows a slice per turn.
void BM_OpenWindowOnFiftyMillionRows(benchmark::State& state)
{
    EditableTable table(readTable());
    ResizeTable{TableSize(table.tableSize().columns.value, 50'000'000)}.apply(table);
    double longest = 0, over200Ms = 0;
    for (auto _ : state) {
        OpenWindow window(fontSize());
        StallWatch watch;
        window.store->dispatch(NotUndoable(DocumentAction::Replace{Document::singleTable(table)}));
        window.controller->showWindow();
        watch.beat();
        while (window.grid().gridModel().heldBackRows() > 0)
            QCoreApplication::processEvents();
        window.paint();
        watch.beat();
        longest = std::max(longest, watch.longestMs());
        over200Ms = std::max(over200Ms, double(watch.stallsOver200Ms()));
        state.PauseTiming();
        window.controller->window().close();
        state.ResumeTiming();
    }
    state.counters["longest_stall_ms"] = longest;
    state.counters["stalls_over_200ms"] = over200Ms;
}
BENCHMARK(BM_OpenWindowOnFiftyMillionRows)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ResizeToTheMostColumns(benchmark::State& state)
{
    resizeCase(state, TableSize(10'000, largeTableSize().rows.value));
}
BENCHMARK(BM_ResizeToTheMostColumns)->Unit(benchmark::kMillisecond)->Iterations(3);

// Undoing a resize to ten rows: the whole earlier table comes back.
void BM_UndoResizeToTenRows(benchmark::State& state)
{
    TableCommands commands(openLargeWindow());
    commands.requestedSize = TableSize(largeTableSize().columns.value, 10);
    for (auto _ : state) {
        state.PauseTiming();
        commands.run(&TableEventHandler::resizeTable);
        state.ResumeTiming();
        commands.undo();
    }
}
BENCHMARK(BM_UndoResizeToTenRows)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prune from the command to the painted grid: the content area, the action, its undo entry,
// the presenters and the grid. The table first gets 100 empty rows and 2 empty columns to cut
// (not timed), and is brought back after each prune.
void BM_PruneTrailingEmptyCells(benchmark::State& state)
{
    TableCommands commands(openLargeWindow());
    const TableSize size = largeTableSize();
    commands.requestedSize = TableSize(size.columns.value + 2, size.rows.value + 100);
    for (auto _ : state) {
        state.PauseTiming();
        commands.run(&TableEventHandler::resizeTable);
        state.ResumeTiming();
        if (!commands.run(&TableEventHandler::prune)) {
            state.SkipWithError("the prune was not one undo step");
            break;
        }
        state.PauseTiming();
        commands.undo();
        commands.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PruneTrailingEmptyCells)->Unit(benchmark::kMillisecond)->Iterations(5);

// Prune of a table with nothing to cut: the content area is found and no action follows.
void BM_PruneNothingToCut(benchmark::State& state)
{
    TableCommands commands(openLargeWindow());
    for (auto _ : state)
        if (commands.run(&TableEventHandler::prune))
            state.SkipWithError("a prune that cuts nothing made an undo step");
}
BENCHMARK(BM_PruneNothingToCut)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
