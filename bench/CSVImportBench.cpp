// Importing and writing 1,000,000 rows x 10 columns of delimited text (about 100 MB).
#include "DataGenerator.h"
#include "formats/CSVImporter.h"
#include "formats/CSVRenderer.h"
#include "formats/TabularSerializer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

const std::string& largeText()
{
    static const std::string text = benchdata::delimitedText(1000000, ',');
    return text;
}

const Table& importedTable()
{
    static const Table table = CSVImporter().parse(largeText(), TableFactory(), ImportOptions()).table;
    return table;
}

// Parsing text that is already decoded: guessing, reading and building the table.
void BM_ParseCSVTable(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        ParsedCSV parsed = CSVImporter().parse(text, TableFactory(), ImportOptions());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ParseCSVTable)->Unit(benchmark::kMillisecond);

// What opening a file costs once its bytes are in memory: decoding included.
void BM_ImportCSVBytes(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = text;
        state.ResumeTiming();
        ImportedCSV imported = CSVImporter().importBytes(std::move(bytes), TableFactory(), ImportOptions());
        benchmark::DoNotOptimize(imported);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportCSVBytes)->Unit(benchmark::kMillisecond);

// Opening a file (from the page cache): reading, checking the encoding, parsing and building.
void BM_ImportCSVFile(benchmark::State& state)
{
    const std::filesystem::path path = std::filesystem::temp_directory_path() / "csv-import-bench.csv";
    std::ofstream(path, std::ios::binary) << largeText();
    for (auto _ : state) {
        ImportedCSV imported = CSVImporter().importFile(path, TableFactory(), ImportOptions());
        benchmark::DoNotOptimize(imported);
    }
    std::filesystem::remove(path);
    state.SetBytesProcessed(std::int64_t(state.iterations() * largeText().size()));
}
BENCHMARK(BM_ImportCSVFile)->Unit(benchmark::kMillisecond);

// Saving: the text of the whole file.
void BM_WriteCSVText(benchmark::State& state)
{
    const Table& table = importedTable();
    for (auto _ : state) {
        std::string text = CSVRenderer(table, ',').text();
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * largeText().size()));
}
BENCHMARK(BM_WriteCSVText)->Unit(benchmark::kMillisecond);

// The renderer's lines, one string per row.
void BM_WriteCSVLines(benchmark::State& state)
{
    const Table& table = importedTable();
    for (auto _ : state) {
        std::vector<std::string> lines = CSVRenderer(table, ',').lines();
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * largeText().size()));
}
BENCHMARK(BM_WriteCSVLines)->Unit(benchmark::kMillisecond);

void BM_WriteTabularText(benchmark::State& state)
{
    const Table& table = importedTable();
    for (auto _ : state) {
        std::string text = TabularSerializer().serialize(&table);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * largeText().size()));
}
BENCHMARK(BM_WriteTabularText)->Unit(benchmark::kMillisecond);

} // namespace
