// Table model operations on a 1,000,000-row x 10-column table.
#include "model/Table.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t rowCount = 1000000;
constexpr std::uint64_t columnCount = 10;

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
        return t;
    }();
    return table;
}

void BM_CopyTable(benchmark::State& state)
{
    const Table& source = largeTable();
    for (auto _ : state) {
        Table copy = source;
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_CopyTable);

void BM_ChangeCellOnCopy(benchmark::State& state)
{
    const Table& source = largeTable();
    for (auto _ : state) {
        Table copy = source;
        copy.changeCell(NewCell{{Index(5), Index(rowCount / 2)}, CellData::text("changed")});
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_ChangeCellOnCopy)->Unit(benchmark::kMicrosecond);

void BM_InsertRowInMiddleOnCopy(benchmark::State& state)
{
    const Table& source = largeTable();
    for (auto _ : state) {
        Table copy = source;
        copy.insertRowBefore(Index(rowCount / 2), RowContents::empty());
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_InsertRowInMiddleOnCopy)->Unit(benchmark::kMicrosecond);

void BM_RemoveRowInMiddleOnCopy(benchmark::State& state)
{
    const Table& source = largeTable();
    for (auto _ : state) {
        Table copy = source;
        copy.removeRow(Index(rowCount / 2));
        benchmark::DoNotOptimize(copy);
    }
}
BENCHMARK(BM_RemoveRowInMiddleOnCopy)->Unit(benchmark::kMicrosecond);

void BM_ContentsEqualSharingMostStorage(benchmark::State& state)
{
    const Table& source = largeTable();
    Table changed = source;
    changed.changeCell(NewCell{{Index(3), Index(rowCount / 3)}, CellData::text("other")});
    for (auto _ : state)
        benchmark::DoNotOptimize(tableContentsEqual(source, changed));
}
BENCHMARK(BM_ContentsEqualSharingMostStorage)->Unit(benchmark::kMicrosecond);

} // namespace
