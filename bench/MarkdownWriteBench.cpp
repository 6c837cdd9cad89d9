// Writing a 200,000-row x 8-column table as Markdown, padded and unpadded; saving a document of
// about 22 MB around a 200,000-row table that was read and not edited; writing a note of 100,000
// one-row tables, each after a heading and a line of text.
#include "DataGenerator.h"
#include "formats/FragmentedMarkdownRowStream.h"
#include "formats/MarkdownImporter.h"
#include "formats/NormalizeMarkdownTable.h"

#include <benchmark/benchmark.h>

namespace {

constexpr std::uint64_t rowCount = 200000;
constexpr std::uint64_t columnCount = 8;

const Table& writeTable()
{
    static const Table table = [] {
        Table t(TableSize(columnCount, rowCount), TableData());
        for (std::uint64_t c = 1; c <= columnCount; ++c) {
            ColumnDataBuilder builder;
            std::string text;
            for (std::uint64_t r = 1; r <= rowCount; ++r) {
                const std::uint64_t kind = (r * 7 + c) % 10;
                if (kind == 0)
                    continue; // blank
                if (kind == 1) {
                    builder.appendInteger(Index(r), std::int64_t(r * c));
                } else if (kind == 2) {
                    builder.appendReal(Index(r), double(r) / 8.0);
                } else {
                    text.assign(kind == 3 ? "caf\xC3\xA9 " : kind == 4 ? "a|b " : "cell ");
                    text.append(std::to_string(r % 9973));
                    builder.appendText(Index(r), text);
                }
            }
            t.setColumnStorage(Index(c), builder.build());
            t.setColumnMetadata(Index(c), ColumnHeading::text("Column " + std::to_string(c)),
                                c % 2 ? Alignment::left : Alignment::right);
        }
        t.setCaption("Benchmark");
        return t;
    }();
    return table;
}

void BM_NormalizeMarkdownTableLines(benchmark::State& state)
{
    const bool skipPadding = state.range(0) != 0;
    for (auto _ : state) {
        NormalizeMarkdownTable normalizer(writeTable(), MarkdownTableVariant::bothPipes(), std::nullopt, false, skipPadding);
        std::vector<std::string> lines = normalizer.lines();
        benchmark::DoNotOptimize(lines);
    }
}
BENCHMARK(BM_NormalizeMarkdownTableLines)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_MarkdownDocumentText(benchmark::State& state)
{
    std::vector<MarkdownPart> parts{MarkdownPart(std::vector<std::string>{"# Title", ""}),
                                    MarkdownPart(MarkdownTable(MarkdownTableVariant::bothPipes(), VersionableTable(writeTable())))};
    FragmentedMarkdownRowStream stream(parts, false);
    for (auto _ : state) {
        std::string text = stream.text();
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_MarkdownDocumentText)->Unit(benchmark::kMillisecond);

// Writes the document read from `bytes` bytes once per iteration: its unchanged tables as the
// lines they were read from when the argument is 1, rendered when it is 0.
void writeEachIteration(benchmark::State& state, const ImportedMarkdown& imported, std::size_t bytes)
{
    const FragmentedMarkdownRowStream stream(imported.contents.parts(), false, state.range(0) != 0);
    for (auto _ : state) {
        std::string written = stream.text();
        benchmark::DoNotOptimize(written);
    }
    state.SetBytesProcessed(std::int64_t(state.iterations() * bytes));
}

// Arg 1: the unchanged table is written as the lines it was read from, as saving does; 0: it is
// rendered.
void BM_SaveReadMarkdownDocument(benchmark::State& state)
{
    static const std::string text = benchdata::markdownDocument(200000);
    static const ImportedMarkdown imported = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
    writeEachIteration(state, imported, text.size());
}
BENCHMARK(BM_SaveReadMarkdownDocument)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arg 1: the tables are written as the lines they were read from; 0: they are rendered. What
// walks the document's parts, rather than a table's rows, is what this case weighs.
void BM_MarkdownManyTablesText(benchmark::State& state)
{
    static const std::string text = [] {
        std::string note = "# Notes\n\n";
        for (int table = 1; table <= 100'000; ++table)
            note += "## Section " + std::to_string(table) + "\n\nRound " + std::to_string(table) +
                ".\n\n| Name | Count |\n| --- | ---: |\n| item | " + std::to_string(table % 97) + " |\n\n";
        return note;
    }();
    static const ImportedMarkdown imported = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
    writeEachIteration(state, imported, text.size());
}
BENCHMARK(BM_MarkdownManyTablesText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
