// The window's interaction on a 1,000,000-row x 10-column document: copying the whole table,
// pasting a block of 100,000 rows (one undo step), and one arrow key with the presenters that
// redraw the window after it.
#include "StoreBenchSupport.h"

#include "formats/PasteboardAccess.h"
#include "interaction/TableEventHandler.h"
#include "interaction/TableInteractionController.h"
#include "presenters/SelectionPresenter.h"
#include "presenters/TablePresenter.h"

#include <benchmark/benchmark.h>

namespace {

class NoDialogs : public RoutesWindows, public OpensFileExternally {
public:
    void pickLatexVariant(Callback<LatexRenderOptions>) override {}
    void pickHTMLOptions(Callback<HTMLRenderOptions>) override {}
    void pickJSONOptions(Callback<JSONRenderOptions>) override {}
    void pickMarkdownVariant(MarkdownTableVariant, Callback<SerializerRenderOptions::Markdown> callback) override
    {
        callback(SerializerRenderOptions::Markdown{MarkdownTableVariant::defaultVariant(), true, true});
    }
    void pickTableSize(const TableSize&, Callback<TableSize> callback) override
    {
        if (tableSize)
            callback(*tableSize);
    }
    void openFileWithDefaultEditor() override {}

    // The resize dialog's answer; none: it shows nothing.
    std::optional<TableSize> tableSize;
};

class DiscardingGrid : public DisplaysTable, public TableViewModelSource {
public:
    void display(const TableContentViewModel& viewModel, const TableContentChanges& changes) override
    {
        show(viewModel);
        benchmark::DoNotOptimize(changes.changes.data());
    }
};

// The large document with its window's presenters, event handler and controller.
struct LargeWindow : DispatchesTableActions {
    LargeWindow()
        : handler(*document.store, TableEventHandler::Services{dialogs, dialogs, clipboard, AppSettings(), {}}),
          controller(*this, selection, grid, [] { return NavigationSettings{}; })
    {
        document.store->subscribe(tablePresenter);
        document.store->subscribe(selectionPresenter);
        document.store->subscribe(handler);
        controller.setEventHandler(&handler);
    }
    ~LargeWindow() override
    {
        document.store->unsubscribe(handler);
        document.store->unsubscribe(selectionPresenter);
        document.store->unsubscribe(tablePresenter);
    }

    void dispatch(const TableAction& action) override
    {
        const auto position = document.store->state()->selectedTableIndex();
        document.store->dispatch(TableTargetingAction{action, position ? std::optional(Locator{*position}) : std::nullopt});
    }

    benchtables::LargeDocumentStore document;
    NoDialogs dialogs;
    std::shared_ptr<InMemoryPasteboard> clipboard = std::make_shared<InMemoryPasteboard>();
    DiscardingGrid grid;
    SelectionSource selection;
    TablePresenter tablePresenter{grid};
    SelectionPresenter selectionPresenter{selection};
    TableEventHandler handler;
    TableInteractionController controller;
};

LargeWindow& largeWindow()
{
    static LargeWindow window;
    return window;
}

void BM_CopyTableAsTabular(benchmark::State& state)
{
    LargeWindow& window = largeWindow();
    for (auto _ : state) {
        window.handler.copyTableAsTabular();
        benchmark::DoNotOptimize(window.clipboard->items().data());
    }
    state.counters["bytes"] = double(window.clipboard->items()[0].begin()->second.string().size());
}
BENCHMARK(BM_CopyTableAsTabular)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_CopyTableAsMarkdown(benchmark::State& state)
{
    LargeWindow& window = largeWindow();
    for (auto _ : state) {
        window.handler.copyTableAsMarkdown();
        benchmark::DoNotOptimize(window.clipboard->items().data());
    }
    state.counters["bytes"] = double(window.clipboard->items()[0].begin()->second.string().size());
}
BENCHMARK(BM_CopyTableAsMarkdown)->Unit(benchmark::kMillisecond)->Iterations(3);

// 100,000 lines of 10 fields pasted at row 200,000, then undone (the undo is not timed).
void BM_Paste100000Rows(benchmark::State& state)
{
    LargeWindow& window = largeWindow();
    std::string text;
    for (int row = 0; row < 100'000; ++row) {
        for (int column = 0; column < 10; ++column) {
            text += column ? "\t" : "";
            text += "pasted " + std::to_string(row);
        }
        text += "\n";
    }
    text.pop_back();
    window.clipboard->setItems({{{PasteboardAccess::tabularTextType(), text}}});
    for (auto _ : state) {
        const std::size_t steps = window.document.undoManager.undoCount();
        window.handler.paste(CellSelection(Index(1), Index(200'000)));
        state.PauseTiming();
        if (window.document.undoManager.undoCount() != steps + 1)
            state.SkipWithError("the paste was not one undo step");
        window.document.undoManager.undo();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Paste100000Rows)->Unit(benchmark::kMillisecond)->Iterations(5);

// One arrow key in the middle of the table: the selection action through the store, the
// table and selection presenters, and the event handler's state.
void BM_ArrowKey(benchmark::State& state)
{
    LargeWindow& window = largeWindow();
    window.controller.selectCell(CellSelection(Index(5), Index(500'000)));
    bool down = true;
    for (auto _ : state) {
        window.controller.navigate(down ? NavigationCommand::moveDown : NavigationCommand::moveUp);
        down = !down;
    }
}
BENCHMARK(BM_ArrowKey)->Unit(benchmark::kMicrosecond);

// Resize and prune without the window's grid: the content area, the action through the store
// with its undo entry, the presenters and the event handler's state. Each is undone untimed.
bool madeOneUndoStep(LargeWindow& window, std::size_t before)
{
    return window.document.undoManager.undoCount() == before + 1;
}

void resizeCase(benchmark::State& state, TableSize size)
{
    LargeWindow& window = largeWindow();
    window.dialogs.tableSize = size;
    for (auto _ : state) {
        const std::size_t steps = window.document.undoManager.undoCount();
        window.handler.resizeTable();
        state.PauseTiming();
        if (!madeOneUndoStep(window, steps)) {
            state.SkipWithError("the resize was not one undo step");
            break;
        }
        window.document.undoManager.undo();
        state.ResumeTiming();
    }
    window.dialogs.tableSize.reset();
}

void BM_ResizeToTwiceTheRows(benchmark::State& state) { resizeCase(state, TableSize(benchtables::columnCount, 2 * benchtables::rowCount)); }
BENCHMARK(BM_ResizeToTwiceTheRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeToTwiceTheColumns(benchmark::State& state) { resizeCase(state, TableSize(2 * benchtables::columnCount, benchtables::rowCount)); }
BENCHMARK(BM_ResizeToTwiceTheColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeToTenRows(benchmark::State& state) { resizeCase(state, TableSize(benchtables::columnCount, 10)); }
BENCHMARK(BM_ResizeToTenRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeToTheMostRows(benchmark::State& state) { resizeCase(state, TableSize(benchtables::columnCount, 100'000'000)); }
BENCHMARK(BM_ResizeToTheMostRows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ResizeToTheMostColumns(benchmark::State& state) { resizeCase(state, TableSize(10'000, benchtables::rowCount)); }
BENCHMARK(BM_ResizeToTheMostColumns)->Unit(benchmark::kMillisecond)->Iterations(5);

// 100 empty rows and 2 empty columns added (untimed), then pruned.
void BM_PruneTrailingEmptyCells(benchmark::State& state)
{
    LargeWindow& window = largeWindow();
    window.dialogs.tableSize = TableSize(benchtables::columnCount + 2, benchtables::rowCount + 100);
    for (auto _ : state) {
        state.PauseTiming();
        window.handler.resizeTable();
        const std::size_t steps = window.document.undoManager.undoCount();
        state.ResumeTiming();
        window.handler.prune();
        state.PauseTiming();
        if (!madeOneUndoStep(window, steps)) {
            state.SkipWithError("the prune was not one undo step");
            break;
        }
        window.document.undoManager.undo();
        window.document.undoManager.undo();
        state.ResumeTiming();
    }
    window.dialogs.tableSize.reset();
}
BENCHMARK(BM_PruneTrailingEmptyCells)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
