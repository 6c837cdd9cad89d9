// Rendering a 1,000,000-row x 5-column table as HTML, LaTeX and JSON, as copying or exporting
// it does.
#include "export/HTMLRenderer.h"
#include "export/JSONRenderer.h"
#include "export/LatexRenderer.h"
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

namespace {

const Table& exportTable()
{
    static const Table table = [] {
        constexpr std::uint64_t rows = 1000000;
        constexpr std::uint64_t columns = 5;
        Table t(TableSize(columns, rows), TableData());
        for (std::uint64_t c = 1; c <= columns; ++c) {
            ColumnDataBuilder builder;
            for (std::uint64_t r = 1; r <= rows; ++r) {
                if (c == 2)
                    builder.appendInteger(Index(r), std::int64_t(r));
                else if ((r + c) % 7 != 0)
                    builder.appendText(Index(r), (c == 3 ? "R&D 50% " : "Gr\xC3\xB6\xC3\x9F" "e ") + std::to_string(r % 997));
            }
            t.setColumnStorage(Index(c), builder.build());
            t.setColumnMetadata(Index(c), ColumnHeading::text("Heading " + std::to_string(c)), Alignment(std::int64_t(c % 3 + 1)));
        }
        t.setCaption("Export");
        return t;
    }();
    return table;
}

template <class Renderer, class Options, class... More>
void renderText(benchmark::State& state, Options options, const More&... more)
{
    for (auto _ : state) {
        std::string text = Renderer(exportTable(), options, more...).renderedText();
        benchmark::DoNotOptimize(text);
    }
}

void BM_HTMLRenderedText(benchmark::State& state)
{
    renderText<HTMLRenderer>(state, HTMLRenderOptions(15), AppSettings(std::make_shared<InMemorySettingsStore>()));
}
void BM_LatexRenderedText(benchmark::State& state) { renderText<LatexRenderer>(state, LatexRenderOptions::all); }
void BM_JSONRenderedText(benchmark::State& state) { renderText<JSONRenderer>(state, JSONRenderOptions(state.range(0))); }

BENCHMARK(BM_HTMLRenderedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LatexRenderedText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JSONRenderedText)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
