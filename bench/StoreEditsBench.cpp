// Edits of a 1,000,000-row table through a document store, with its middleware and undo
// registration: each dispatch, undo and redo must stay far below a millisecond, so nothing
// on the way may copy a column's or the table's cells.
#include "state/DocumentStore.h"
#include "utilities/GlobalHooks.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t rowCount = 1'000'000;
constexpr std::uint64_t columnCount = 10;

Table largeTable()
{
    Table table(TableSize(columnCount, rowCount), TableData());
    for (std::uint64_t column = 1; column <= columnCount; ++column) {
        ColumnDataBuilder builder;
        for (std::uint64_t row = 1; row <= rowCount; ++row) {
            if (column % 2)
                builder.appendInteger(Index(row), std::int64_t(row * column));
            else
                builder.appendText(Index(row), "cell " + std::to_string(row));
        }
        table.setColumnStorage(Index(column), builder.build());
        table.setColumnMetadata(Index(column), ColumnHeading::text("Column " + std::to_string(column)), Alignment::left);
    }
    return table;
}

// Reads what the window's presenters read after every state.
struct Presenter : StoreSubscriber<DocumentState> {
    std::int64_t lastRevision = 0;
    void receiveState(const DocumentState& state) override
    {
        if (auto version = state.selectedTableVersion())
            lastRevision = version->revision();
    }
};

struct Fixture {
    Fixture()
    {
        hooks::setLog([](const std::string& message) { benchmark::DoNotOptimize(message.data()); });
        undoManager.setGroupsByEvent(false);
        store = makeDocumentStore(undoManager, notifications);
        store->subscribe(presenter);
        MarkdownContents contents({MarkdownPart(MarkdownPart::Lines{"# Data"}),
                                   MarkdownPart(MarkdownTable(MarkdownTableVariant::defaultVariant(),
                                                              VersionableTable(largeTable())))});
        store->dispatch(NotUndoable(DocumentAction::Replace{Document::tableSequence(TableSequence(std::move(contents)))}));
    }
    ~Fixture() { store->unsubscribe(presenter); }

    UndoManager undoManager;
    NotificationCenter notifications;
    Presenter presenter;
    std::unique_ptr<DocumentStore> store;
};

Fixture& fixture()
{
    static Fixture instance;
    return instance;
}

StoreAction edit(int kind)
{
    const Index middle(rowCount / 2);
    switch (kind) {
    case 0: return TableTargetingAction{ChangeCell{{Index(3), middle}, CellData::text("edited")}, Locator{0}};
    case 1: return TableTargetingAction{InsertRow{InsertionPosition::before(middle), RowContents::empty()}, Locator{0}};
    default: return TableTargetingAction{RemoveColumn{Index(4)}, Locator{0}};
    }
}

const char* editName(int kind) { return kind == 0 ? "ChangeCell" : kind == 1 ? "InsertRowInTheMiddle" : "RemoveColumn"; }

void BM_Edit(benchmark::State& state)
{
    Fixture& f = fixture();
    const StoreAction action = edit(int(state.range(0)));
    for (auto _ : state) {
        f.store->dispatch(action);
        state.PauseTiming();
        f.undoManager.undo();
        state.ResumeTiming();
    }
    state.SetLabel(editName(int(state.range(0))));
}

void BM_Undo(benchmark::State& state)
{
    Fixture& f = fixture();
    const StoreAction action = edit(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.store->dispatch(action);
        state.ResumeTiming();
        f.undoManager.undo();
    }
    state.SetLabel(editName(int(state.range(0))));
}

void BM_Redo(benchmark::State& state)
{
    Fixture& f = fixture();
    const StoreAction action = edit(int(state.range(0)));
    for (auto _ : state) {
        state.PauseTiming();
        f.store->dispatch(action);
        f.undoManager.undo();
        state.ResumeTiming();
        f.undoManager.redo();
        state.PauseTiming();
        f.undoManager.undo();
        state.ResumeTiming();
    }
    state.SetLabel(editName(int(state.range(0))));
}

} // namespace

BENCHMARK(BM_Edit)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Undo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Redo)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);
