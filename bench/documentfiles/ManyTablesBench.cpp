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

// One open document of `tables` tables of 50 rows, its first table's cell B2 selected, kept for
// the steps of one case.
struct OpenDocument {
    explicit OpenDocument(int tables) : file(documentFile(tables, 50))
    {
        double shownMs = 0;
        document = openToPaintedWindow(services, file, shownMs);
        if (!document || !document->windowController())
            return;
        window().show();
        selectCell();
    }
    ~OpenDocument()
    {
        if (document)
            document->close();
        settle();
    }
    bool isOpen() const { return document && document->windowController() && document->windowController()->parts(); }
    TableWindowParts& parts() const { return *document->windowController()->parts(); }
    QMainWindow& window() const { return parts().window(); }
    GridView& grid() const { return parts().grid(); }
    void selectCell()
    {
        parts().dispatcher().dispatch(TableAction(SelectionAction::selectCell(CellSelection(Coordinates{Index(2), Index(2)}))));
        settle();
    }
    std::int64_t selectedTable() const { return document->store().state()->selectedTableIndex().value_or(-1); }

    Services services;
    std::filesystem::path file;
    TableDocument* document = nullptr;
};

void key(QWidget& widget, int key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &release);
}

// Opens a document of as many tables as the case's argument, then times the step, each to the
// paint that follows it.
template <class Step> void stepCase(benchmark::State& state, Step step)
{
    OpenDocument open(static_cast<int>(state.range(0)));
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

// Down and Up in turn on the selected cell: the key binding, the selection action through the
// store with its middleware, every subscriber of the window, the selection outline, the paint.
void BM_SelectionMove(benchmark::State& state)
{
    bool down = false;
    stepCase(state, [&](OpenDocument& open) {
        down = !down;
        key(open.grid(), down ? Qt::Key_Down : Qt::Key_Up);
    });
}
BENCHMARK(BM_SelectionMove)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// A cell of the shown table changed through the window's dispatcher, as a committed editor
// does: the action, its undo entry, the autosave's restart, every subscriber, the paint.
void BM_CellEdit(benchmark::State& state)
{
    std::int64_t value = 0;
    stepCase(state, [&](OpenDocument& open) {
        open.parts().dispatcher().dispatch(TableAction(ChangeCell{Coordinates{Index(2), Index(2)}, CellData::integer(++value)}));
    });
}
BENCHMARK(BM_CellEdit)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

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
BENCHMARK(BM_TabSwitch)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->MinTime(1.0);

// The converter's part of opening: the file read into a document.
void BM_ConverterRead(benchmark::State& state)
{
    const auto& file = documentFile(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    for (auto _ : state)
        benchmark::DoNotOptimize(DocumentImporter().importDocument(file, DocumentType::markdown, ImportOptions{}));
}
BENCHMARK(BM_ConverterRead)->Args({1000, 50})->Args({2000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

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
        StallWatch watch;
        double shownMs = 0;
        TableDocument* document = openToPaintedWindow(services, file, shownMs);
        watch.beat();
        longestStall = std::max(longestStall, watch.longestMs());
        shown += shownMs;
        state.PauseTiming();
        if (!document || !document->windowController())
            state.SkipWithError("the file did not open");
        else
            document->close();
        settle();
        state.ResumeTiming();
    }
    state.counters["longestStallMs"] = longestStall;
    state.counters["shownMs"] = shown / double(state.iterations());
}
BENCHMARK(BM_OpenDocument)->Args({1000, 50})->Args({2000, 1})->Unit(benchmark::kMillisecond)->Iterations(3);

// The same for 100,000 one-row tables, named apart so that a run can leave it out.
BENCHMARK(BM_ConverterRead)->Name("BM_HugeConverterRead")->Args({100'000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_OpenDocument)->Name("BM_HugeOpenDocument")->Args({100'000, 1})->Unit(benchmark::kMillisecond)->Iterations(1);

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
