// Reading 1,000,000 rows x 10 columns of delimited text (about 100 MB).
#include "DataGenerator.h"
#include "formats/CSVDelimiterGuess.h"
#include "formats/CSVReader.h"
#include "formats/CSVRecordReader.h"
#include "formats/TextDecoding.h"

#include <benchmark/benchmark.h>

namespace {

const std::string& largeText()
{
    static const std::string text = benchdata::delimitedText(1000000, ',');
    return text;
}

void BM_DecodeText(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        DecodedText decoded = decodeText(text);
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_DecodeText)->Unit(benchmark::kMillisecond);

void BM_ReadCSVFields(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        CSVReader reader(text, guessCSVDelimiter(text));
        std::size_t fields = 0;
        while (const auto field = reader.nextField())
            fields += field->endsRecord;
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCSVFields)->Unit(benchmark::kMillisecond);

void BM_ReadCSVRecords(benchmark::State& state)
{
    const std::string& text = largeText();
    for (auto _ : state) {
        CSVRecordReader reader(text, guessCSVDelimiter(text));
        std::size_t fields = 0;
        while (const auto record = reader.nextRecord())
            fields += record->size();
        benchmark::DoNotOptimize(fields);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ReadCSVRecords)->Unit(benchmark::kMillisecond);

} // namespace
