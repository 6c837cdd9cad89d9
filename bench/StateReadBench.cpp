// Cell reads as the grid makes them for a repaint: through the current state of a document's
// store, against reads from a table held by reference. Reading through the state must lend the
// table, so the two stay within a small factor of each other on a 1,000,000 x 10 document.
#include "StoreBenchSupport.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t readsPerRepaint = 10'000;

benchtables::LargeDocumentStore& fixture()
{
    static benchtables::LargeDocumentStore instance;
    return instance;
}

// The cells of a visible block of the grid: 1,000 rows of all 10 columns in the middle.
template <class Read> void readBlock(Read&& read)
{
    const std::uint64_t firstRow = benchtables::rowCount / 2;
    for (std::uint64_t row = firstRow; row < firstRow + readsPerRepaint / benchtables::columnCount; ++row)
        for (std::uint64_t column = 1; column <= benchtables::columnCount; ++column)
            benchmark::DoNotOptimize(read(Index(column), Index(row)));
}

void BM_CellReadsFromAHeldTable(benchmark::State& state)
{
    const Table& table = fixture().store->state()->selectedTable()->table();
    for (auto _ : state)
        readBlock([&](Index column, Index row) { return table.cellData(column, row); });
    state.SetItemsProcessed(std::int64_t(state.iterations() * readsPerRepaint));
}

void BM_CellReadsThroughTheState(benchmark::State& state)
{
    const DocumentStore& store = *fixture().store;
    for (auto _ : state)
        readBlock([&](Index column, Index row) { return store.state()->selectedTable()->cellData(column, row); });
    state.SetItemsProcessed(std::int64_t(state.iterations() * readsPerRepaint));
}

} // namespace

BENCHMARK(BM_CellReadsFromAHeldTable)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CellReadsThroughTheState)->Unit(benchmark::kMicrosecond);
