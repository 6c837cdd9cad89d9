// The window's presenters on a 1,000,000-row x 10-column table: what one keystroke costs them.
// Each benchmark alternates between two states, as an action and its undo do, so every
// iteration is one presented state compared with the one shown before.
#include "presenters/SelectionPresenter.h"
#include "presenters/SelectionSource.h"
#include "presenters/TablePresenter.h"
#include "state/DocumentState.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t rowCount = 1000000;
constexpr std::uint64_t columnCount = 10;
constexpr std::uint64_t middle = rowCount / 2;

const Table& largeTable()
{
    static const Table table = [] {
        Table t(TableSize(columnCount, rowCount), TableData());
        for (std::uint64_t c = 1; c <= columnCount; ++c) {
            ColumnDataBuilder builder;
            std::string text;
            for (std::uint64_t r = 1; r <= rowCount; ++r) {
                text.assign("cell text ");
                text.append(std::to_string(r));
                builder.appendText(Index(r), text);
            }
            t.setColumnStorage(Index(c), builder.build());
        }
        t.select(CellSelection(Index(5), Index(middle)));
        return t;
    }();
    return table;
}

class DiscardingView : public DisplaysTable {
public:
    void display(const TableContentViewModel& viewModel, const TableContentChanges& changes) override
    {
        benchmark::DoNotOptimize(viewModel.tableViewModel());
        benchmark::DoNotOptimize(changes.changes.data());
    }
};

// Presents the table and the same table after `change` in turn through a window's presenters,
// the table presenter first, as an edit and its undo follow each other.
template <class Change> void presentInTurn(benchmark::State& benchmarkState, Change change)
{
    const EditableTable before(largeTable());
    EditableTable after = before;
    after.applyMutation(change);
    const DocumentState states[] = {DocumentState(Document::singleTable(before)), DocumentState(Document::singleTable(after))};
    DiscardingView grid;
    SelectionSource selection;
    TablePresenter tablePresenter(grid);
    SelectionPresenter selectionPresenter(selection);
    tablePresenter.present(states[0]);
    selectionPresenter.present(states[0]);
    std::size_t next = 1;
    for (auto _ : benchmarkState) {
        tablePresenter.present(states[next]);
        selectionPresenter.present(states[next]);
        next ^= 1;
    }
}

void BM_PresentOneCellEdit(benchmark::State& state)
{
    presentInTurn(state, [](Table& table) { table.changeCell(NewCell{{Index(5), Index(middle)}, CellData::text("changed")}); });
}
BENCHMARK(BM_PresentOneCellEdit)->Unit(benchmark::kMicrosecond);

void BM_PresentRowInsertInTheMiddle(benchmark::State& state)
{
    presentInTurn(state, [](Table& table) { table.insertRowBefore(Index(middle), RowContents::empty()); });
}
BENCHMARK(BM_PresentRowInsertInTheMiddle)->Unit(benchmark::kMicrosecond);

void BM_PresentSelectionMove(benchmark::State& state)
{
    presentInTurn(state, [](Table& table) {
        table.deselectAll();
        table.select(CellSelection(Index(5), Index(middle + 1)));
    });
}
BENCHMARK(BM_PresentSelectionMove)->Unit(benchmark::kMicrosecond);

void BM_PresentSelectionMoveBelowTheTable(benchmark::State& state)
{
    presentInTurn(state, [](Table& table) {
        table.deselectAll();
        table.select(CellSelection(Index(5), Index(rowCount + 1)));
    });
}
BENCHMARK(BM_PresentSelectionMoveBelowTheTable)->Unit(benchmark::kMicrosecond);

// The view model alone, without the table difference: what the presenter adds to it.
void BM_ViewModelAfterRowInsert(benchmark::State& state)
{
    Table inserted = largeTable();
    inserted.insertRowBefore(Index(middle), RowContents::empty());
    const TableViewModel shown = TableViewModel::of(largeTable(), AlignmentViewModel::left);
    for (auto _ : state)
        benchmark::DoNotOptimize(TableViewModel::of(inserted, AlignmentViewModel::left, &shown));
}
BENCHMARK(BM_ViewModelAfterRowInsert)->Unit(benchmark::kMicrosecond);

} // namespace
