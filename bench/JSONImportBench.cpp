// Opening and saving a JSON file of 1,000,000 flat objects of 11 members (about 190 MB).
#include "DataGenerator.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONSerializer.h"

#include <benchmark/benchmark.h>

namespace {

const std::string& largeArray()
{
    static const std::string text = benchdata::jsonArray(1000000);
    return text;
}

// Reading the array and building the table from the text already in memory.
void BM_ImportJSONTable(benchmark::State& state)
{
    const std::string& text = largeArray();
    for (auto _ : state) {
        json::ParsedJSON parsed = json::JSONImporter().importTable(text, TableFactory(), ImportOptions());
        benchmark::DoNotOptimize(parsed);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportJSONTable)->Unit(benchmark::kMillisecond);

// What opening a file costs once its bytes are in memory: decoding included.
void BM_ImportJSONBytes(benchmark::State& state)
{
    const std::string& text = largeArray();
    for (auto _ : state) {
        state.PauseTiming();
        std::string bytes = text;
        state.ResumeTiming();
        json::ImportedJSON imported = json::JSONImporter().importBytes(std::move(bytes), TableFactory(), ImportOptions());
        benchmark::DoNotOptimize(imported);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * largeArray().size()));
}
BENCHMARK(BM_ImportJSONBytes)->Unit(benchmark::kMillisecond);

// Saving: the text of the whole file, compact (0) or pretty-printed (1).
void BM_SerializeJSONDocument(benchmark::State& state)
{
    const Document document =
        Document::singleTable(EditableTable(json::JSONImporter().importTable(largeArray(), TableFactory(), ImportOptions()).table));
    const json::JSONSerializer serializer(json::JSONTraits{state.range(0) != 0});
    for (auto _ : state) {
        std::string text = serializer.serialize(document);
        benchmark::DoNotOptimize(text);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * largeArray().size()));
}
BENCHMARK(BM_SerializeJSONDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
