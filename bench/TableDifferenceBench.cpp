// The difference a presenter computes after each edit of a 1,000,000 x 10 table, and after its
// undo: it must cost in proportion to the columns and the changed storage chunks, far below a
// millisecond, never a pass over the rows.
#include "StoreBenchSupport.h"
#include "model/TableDifference.h"

#include <benchmark/benchmark.h>

namespace {

using benchtables::rowCount;

const Table& original()
{
    static const Table table = benchtables::largeTable();
    return table;
}

// The table after the edit and after its undo, each made from the one before as the store
// makes it: a copy sharing the storage, then the mutation.
struct EditAndUndo {
    Table edited;
    Table undone;
};

EditAndUndo changeCell()
{
    const Coordinates cell{Index(4), Index(rowCount / 2)};
    EditAndUndo tables{original(), {}};
    tables.edited.changeCell({cell, CellData::text("edited")});
    tables.undone = tables.edited;
    tables.undone.changeCell({cell, original().cellData(cell.column, cell.row)});
    return tables;
}

EditAndUndo insertRow()
{
    const Index middle(rowCount / 2);
    EditAndUndo tables{original(), {}};
    tables.edited.insertRowBefore(middle, RowContents::filled(Row({{Index(1), CellData::integer(-1)}})));
    tables.undone = tables.edited;
    tables.undone.removeRow(middle);
    return tables;
}

const EditAndUndo& edit(std::int64_t kind)
{
    static const EditAndUndo cell = changeCell();
    static const EditAndUndo row = insertRow();
    return kind == 0 ? cell : row;
}

const char* editName(std::int64_t kind) { return kind == 0 ? "ChangeCell" : "InsertRowInTheMiddle"; }

void BM_DifferenceOfEdit(benchmark::State& state)
{
    const EditAndUndo& tables = edit(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tableDifference(original(), tables.edited));
    state.SetLabel(editName(state.range(0)));
}

void BM_DifferenceOfUndo(benchmark::State& state)
{
    const EditAndUndo& tables = edit(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(tableDifference(tables.edited, tables.undone));
    state.SetLabel(editName(state.range(0)));
}

} // namespace

BENCHMARK(BM_DifferenceOfEdit)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DifferenceOfUndo)->DenseRange(0, 1)->Unit(benchmark::kMicrosecond);
