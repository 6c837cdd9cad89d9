// Reading a Markdown document of about 22 MB around a 200,000-row table.
#include "DataGenerator.h"
#include "formats/MarkdownImporter.h"
#include "formats/MarkdownLines.h"

#include <benchmark/benchmark.h>

namespace {

const std::string& largeDocument()
{
    static const std::string text = benchdata::markdownDocument(200000);
    return text;
}

void BM_SplitMarkdownLines(benchmark::State& state)
{
    const std::string& text = largeDocument();
    for (auto _ : state) {
        MarkdownLines lines = MarkdownLines::split(text);
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_SplitMarkdownLines)->Unit(benchmark::kMillisecond);

void BM_TokenizeMarkdown(benchmark::State& state)
{
    const std::string& text = largeDocument();
    const MarkdownLines lines = MarkdownLines::split(text);
    for (auto _ : state) {
        auto tokens = MarkdownTokenizer().tokenize(lines.lines);
        benchmark::DoNotOptimize(tokens);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_TokenizeMarkdown)->Unit(benchmark::kMillisecond);

void BM_ImportMarkdownDocument(benchmark::State& state)
{
    const std::string& text = largeDocument();
    for (auto _ : state) {
        ImportedMarkdown imported = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
        benchmark::DoNotOptimize(imported);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * text.size()));
}
BENCHMARK(BM_ImportMarkdownDocument)->Unit(benchmark::kMillisecond);

} // namespace
