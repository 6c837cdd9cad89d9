// Markdown documents of many small tables (a long note with a table per section), opened as the
// program opens them: through the document controller, offscreen. Each step is timed to the end
// of the paint it causes; the argument is the number of tables. What one keystroke costs should
// not depend on how many other tables the document holds.
#include "QuietDocumentServices.h"
#include "documentfiles/TableDocument.h"
#include "documents/DocumentImporter.h"
#include "shell/TestMode.h"
#include "state/ChangeCell.h"
#include "state/SelectionAction.h"
#include "window/DocumentTabBar.h"
#include "window/GridView.h"
#include "window/TabBarController.h"
#include "window/TableWindowParts.h"

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>

namespace {

using Services = QuietDocumentServices;

// A note with a section per table: a heading, a line of text and a table of `rows` rows of
// four columns.
std::string manyTablesText(int tables, int rows)
{
    std::string text = "# Notes\n\n";
    for (int table = 1; table <= tables; ++table) {
        text += "## Section " + std::to_string(table) + "\n\nWhat was seen in round " + std::to_string(table) + ".\n\n";
        text += "| Name | Count | Share | Note |\n| --- | ---: | ---: | :---: |\n";
        for (int row = 1; row <= rows; ++row)
            text += "| item " + std::to_string(row) + " | " + std::to_string(row * 7 % 101) + " | " +
                std::to_string(row % 10) + "." + std::to_string(row % 7) + " | seen " + std::to_string(table) + " |\n";
        text += "\n";
    }
    return text;
}

// Written once per process into the temporary folder: benches of other checkouts may run beside it.
std::map<std::pair<int, int>, std::filesystem::path>& writtenFiles()
{
    static std::map<std::pair<int, int>, std::filesystem::path> files;
    return files;
}

const std::filesystem::path& documentFile(int tables, int rows)
{
    auto& path = writtenFiles()[{tables, rows}];
    if (path.empty()) {
        path = std::filesystem::temp_directory_path() /
            (std::to_string(QCoreApplication::applicationPid()) + "-coravelle-many-tables-" + std::to_string(tables) + "x" +
             std::to_string(rows) + ".md");
        std::ofstream(path, std::ios::binary) << manyTablesText(tables, rows);
    }
    return path;
}

// Runs what was deferred, which paints what the step changed; a step that asked for no paint of
// the grid is painted once anyway, so that every step ends with one paint.
class Painting : public QObject {
public:
    explicit Painting(GridView& grid) : grid_(grid) { grid_.viewport()->installEventFilter(this); }
    ~Painting() override { grid_.viewport()->removeEventFilter(this); }

    void paint()
    {
        const int before = paints_;
        QCoreApplication::processEvents();
        if (paints_ == before)
            grid_.viewport()->repaint();
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints_;
        return false;
    }

private:
    GridView& grid_;
    int paints_ = 0;
};

// A copy of the note for a case that edits it: closing an edited document saves it, which would
// change the note the other cases read.
std::filesystem::path editedCopy(int tables, int rows)
{
    std::filesystem::path copy = documentFile(tables, rows);
    copy.replace_extension(".edited.md");
    std::filesystem::copy_file(documentFile(tables, rows), copy, std::filesystem::copy_options::overwrite_existing);
    return copy;
}

// One open document of `tables` tables of `rows` rows, its first table's cell B2 selected (B1 in
// tables of one row), kept for the steps of one case; a case that edits opens a copy of the note.
struct OpenDocument {
    OpenDocument(int tables, int rows, bool edits)
        : file(edits ? editedCopy(tables, rows) : documentFile(tables, rows)), copied(edits),
          cell{Index(2), Index(rows > 1 ? 2 : 1)}
    {
        double shownMs = 0;
        document = openToPaintedWindow(services, file, shownMs);
        if (!document)
            return;
        window().show();
        selectCell();
    }
    ~OpenDocument()
    {
        if (document)
            document->close();
        settle();
        if (copied)
            std::filesystem::remove(file);
    }
    bool isOpen() const { return document && services.controller.windowControllerOf(*document).parts(); }
    TableWindowParts& parts() const { return *services.controller.windowControllerOf(*document).parts(); }
    QMainWindow& window() const { return parts().window(); }
    GridView& grid() const { return parts().grid(); }
    void selectCell()
    {
        parts().dispatcher().dispatch(TableAction(SelectionAction::selectCell(CellSelection(cell))));
        settle();
    }
    std::int64_t selectedTable() const { return document->store().state()->selectedTableIndex().value_or(-1); }

    Services services;
    std::filesystem::path file;
    bool copied = false;
    // The cell selected, and the one edited.
    Coordinates cell;
    TableDocument* document = nullptr;
};

void key(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// Opens a document of as many tables as the case's first argument, of as many rows as its second,
// then times the step, each to the paint that follows it.
template <class Step> void stepCase(benchmark::State& state, Step step, bool edits = false)
{
    OpenDocument open(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), edits);
    if (!open.isOpen()) {
        state.SkipWithError("the document did not open");
        return;
    }
    Painting painting(open.grid());
    for (auto _ : state) {
        step(open);
        painting.paint();
    }
}

// Down and Up in turn on the selected cell (Right and Left in tables of one row): the key binding,
// the selection action through the store with its middleware, every subscriber of the window, the
// selection outline, the paint.
void BM_SelectionMove(benchmark::State& state)
{
    bool forward = false;
    const bool oneRow = state.range(1) == 1;
    stepCase(state, [&](OpenDocument& open) {
        forward = !forward;
        key(open.grid(), forward ? (oneRow ? Qt::Key_Right : Qt::Key_Down) : (oneRow ? Qt::Key_Left : Qt::Key_Up));
    });
}

// The step cases over documents of 10, 100 and 1,000 tables of 50 rows.
void byTableCount(benchmark::internal::Benchmark* steps)
{
    steps->Args({10, 50})->Args({100, 50})->Args({1000, 50})->Unit(benchmark::kMillisecond)->MinTime(1.0);
}
// The same steps in a document of 100,000 one-row tables, named apart so that a run can leave
// them out. A fixed count of steps: each run of a case opens that document first, which takes
// seconds.
void hugeDocument(benchmark::internal::Benchmark* steps)
{
    steps->Args({100'000, 1})->Unit(benchmark::kMillisecond)->Iterations(400);
}

BENCHMARK(BM_SelectionMove)->Apply(byTableCount);

// A cell of the shown table changed through the window's dispatcher, as a committed editor
// does: the action, its undo entry, the autosave's restart, every subscriber, the paint.
void BM_CellEdit(benchmark::State& state)
{
    std::int64_t value = 0;
    stepCase(state, [&](OpenDocument& open) {
        open.parts().dispatcher().dispatch(TableAction(ChangeCell{open.cell, CellData::integer(++value)}));
    }, true);
}
BENCHMARK(BM_CellEdit)->Apply(byTableCount);

// Ctrl+PageUp from the first table (to the last) and Ctrl+PageDown back, to the paint of the
// other table.
void BM_TabSwitch(benchmark::State& state)
{
    const std::int64_t last = state.range(0) - 1;
    stepCase(state, [&](OpenDocument& open) {
        const bool toLast = open.selectedTable() == 0;
        if (toLast)
            open.parts().tabBarController().showPreviousTab();
        else
            open.parts().tabBarController().showNextTab();
        const std::int64_t wanted = toLast ? last : 0;
        while (open.selectedTable() != wanted)
            QCoreApplication::processEvents();
    });
}
BENCHMARK(BM_TabSwitch)->Apply(byTableCount);

// The converter's part of opening: the file read into a document.
void BM_ConverterRead(benchmark::State& state)
{
    const auto& file = documentFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(file, DocumentType::markdown, ImportOptions{}));
}
// A note of one one-row table stands for the window's fixed start.
BENCHMARK(BM_ConverterRead)->Args({1, 1})->Args({1000, 50})->Args({2000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

// From the open command to the window shown and painted, its columns measured; `shownMs` is
// when the window had painted the first table, `longestStallMs` the longest time the event loop
// went without a turn meanwhile.
void BM_OpenDocument(benchmark::State& state)
{
    const auto& file = documentFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Services services;
    double longestStall = 0;
    double shown = 0;
    for (auto _ : state) {
        const WatchedOpen open = openWatched(services, file);
        longestStall = std::max(longestStall, open.longestStallMs);
        shown += open.shownMs;
        closeUntimed(state, open.document);
    }
    state.counters["longestStallMs"] = longestStall;
    state.counters["shownMs"] = shown / double(state.iterations());
}
BENCHMARK(BM_OpenDocument)->Args({1, 1})->Args({1000, 50})->Args({2000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for 100,000 one-row tables, named apart so that a run can leave it out.
BENCHMARK(BM_ConverterRead)->Name("BM_HugeConverterRead")->Args({100'000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenDocument)->Name("BM_HugeOpenDocument")->Args({100'000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_SelectionMove)->Name("BM_HugeSelectionMove")->Apply(hugeDocument);
BENCHMARK(BM_CellEdit)->Name("BM_HugeCellEdit")->Apply(hugeDocument);
BENCHMARK(BM_TabSwitch)->Name("BM_HugeTabSwitch")->Apply(hugeDocument);

} // namespace

int main(int argc, char** argv)
{
    enterTestMode();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (const auto& [size, path] : writtenFiles())
        std::filesystem::remove(path);
    return 0;
}
