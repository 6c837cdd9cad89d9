// Reading and writing an array of 1,000,000 flat objects of 11 members (about 190 MB).
#include "DataGenerator.h"
#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONFlatArrayParser.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

const std::string& largeArray()
{
    static const std::string text = benchdata::jsonArray(1000000);
    return text;
}

void BM_ReadJSONArray(benchmark::State& state)
{
    const std::string& text = largeArray();
    for (auto _ : state) {
        json::JSONArrayReader reader(text);
        std::size_t members = 0;
        while (const json::JSONObjectView* object = reader.next())
            members += object->size();
        benchmark::DoNotOptimize(members);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadJSONArray)->Unit(benchmark::kMillisecond);

void BM_WriteJSONArray(benchmark::State& state)
{
    // The rows are collected once as owned objects; writing is what is measured.
    const std::string& text = largeArray();
    std::string_view input = text;
    const std::vector<json::JSONObject> objects = json::JSONFlatArrayParser::parse(input);
    const json::PrinterOptions options = state.range(0) ? json::PrinterOptions::prettyPrinted() : json::PrinterOptions();
    for (auto _ : state) {
        std::string out;
        out.reserve(text.size() * 2);
        json::JSONFlatArrayParser(options).print(objects, out);
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_WriteJSONArray)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
