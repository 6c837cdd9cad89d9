// Exporting the 1,000,000-row x 10-column table of table.csv as a JSON, HTML and LaTeX file,
// through the exporters the window and tabletool write files with. The bytes go to a sink that
// only counts them, so what is measured is the making of the text: its time, and the most
// memory the process held while it was made.
#include "DataGenerator.h"
#include "documents/DocumentExporter.h"
#include "formats/CSVImporter.h"
#include "settings/SettingsStore.h"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <fstream>
#include <string>

namespace {

const DocumentState& exportedState()
{
    static const DocumentState state = [] {
        Table table =
            CSVImporter().parse(benchdata::delimitedText(1000000, ','), TableFactory(), ImportOptions()).table;
        return DocumentState(Document::singleTable(EditableTable(std::move(table))));
    }();
    return state;
}

// A line of /proc/self/status in bytes ("VmRSS", "VmHWM").
double statusBytes(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.starts_with(field + ":"))
            return std::stod(line.substr(field.size() + 1)) * 1024.0;
    }
    return 0;
}

// Starts the process's peak resident memory afresh from what it holds now: memory freed before
// goes back to the system first, so that the export cannot reuse it unseen.
void resetPeakResident()
{
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// peakMiB: the process's peak while the export ran (the table included, as `/usr/bin/time`
// sees a conversion); growthMiB: that peak less what the process held before the export.
void exportTable(benchmark::State& state, DocumentType type, const SerializerRenderOptions& options)
{
    const DocumentState& document = exportedState();
    const DocumentExporter exporter(AppSettings(std::make_shared<InMemorySettingsStore>()));
    double peak = 0;
    double growth = 0;
    std::uint64_t bytes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        resetPeakResident();
        const double before = statusBytes("VmRSS");
        bytes = 0;
        state.ResumeTiming();
        exporter.write(type, document, SerializerConfiguration(), options,
                       [&](std::string_view block) { bytes += block.size(); });
        state.PauseTiming();
        peak = std::max(peak, statusBytes("VmHWM"));
        growth = std::max(growth, statusBytes("VmHWM") - before);
        state.ResumeTiming();
    }
    constexpr double mebibyte = 1024.0 * 1024.0;
    state.counters["peakMiB"] = peak / mebibyte;
    state.counters["growthMiB"] = growth / mebibyte;
    state.counters["outputMiB"] = double(bytes) / mebibyte;
}

void BM_ExportJSONFile(benchmark::State& state)
{
    exportTable(state, DocumentType::json, SerializerRenderOptions::json(JSONTraits{false}));
}
void BM_ExportHTMLFile(benchmark::State& state)
{
    exportTable(state, DocumentType::html, SerializerRenderOptions::html(HTMLRenderOptions::includeHead()));
}
void BM_ExportLatexFile(benchmark::State& state)
{
    exportTable(state, DocumentType::latex, SerializerRenderOptions::latex(LatexRenderOptions::all));
}

BENCHMARK(BM_ExportJSONFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportHTMLFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ExportLatexFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
