// Edits of a 1,000,000-row table through a document store, with its middleware and undo
// registration: each dispatch, undo and redo must stay far below a millisecond, so nothing
// on the way may copy a column's or the table's cells.
#include "StoreBenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

using benchtables::rowCount;

// Reads what the window's presenters read after every state.
struct Presenter : StoreSubscriber<DocumentState> {
    std::int64_t lastRevision = 0;
    void receiveState(const DocumentState& state) override
    {
        if (auto version = state.selectedTableVersion())
            lastRevision = version->revision();
    }
};

struct Fixture : benchtables::LargeDocumentStore {
    // The log lines are still made, as in the application, and then dropped.
    Fixture() : LargeDocumentStore([](const std::string& message) { benchmark::DoNotOptimize(message.data()); })
    {
        store->subscribe(presenter);
    }
    ~Fixture() { store->unsubscribe(presenter); }

    Presenter presenter;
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
