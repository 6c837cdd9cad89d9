// tabletool: converts tables between formats through the editor's own importers and
// serializers. A development tool for round-trip tests and benchmarks.
#include "CommandLine.h"
#include "DocumentFiles.h"
#include "RunStats.h"

#include "settings/AppSettings.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

namespace {

void writeOutput(const std::string& path, const std::string& bytes)
{
    if (path.empty() || path == "-") {
        std::fwrite(bytes.data(), 1, bytes.size(), stdout);
        std::fflush(stdout);
        return;
    }
    std::ofstream file(path, std::ios::binary);
    if (!file.write(bytes.data(), std::streamsize(bytes.size())))
        throw std::runtime_error("cannot write " + path);
}

// Settings as the application registers them, with --set values on top; nothing stored is read.
void installSettings(const std::map<std::string, std::string>& overrides)
{
    auto store = std::make_shared<InMemorySettingsStore>();
    setStandardSettingsStore(store);
    AppSettings().registerDefaults();
    for (const auto& [key, text] : overrides) {
        if (text == "true" || text == "false") {
            store->setValue(key, text == "true");
            continue;
        }
        try {
            std::size_t used = 0;
            long long number = std::stoll(text, &used);
            if (used == text.size()) {
                store->setValue(key, std::int64_t(number));
                continue;
            }
        } catch (...) {
        }
        store->setValue(key, text);
    }
}

std::string describeTables(const Document& document)
{
    std::vector<EditableTable> tables;
    if (auto single = document.singleTable())
        tables.push_back(*single);
    else if (auto sequence = document.tableSequence())
        tables = sequence->tables();
    std::string text = std::to_string(tables.size()) + (tables.size() == 1 ? " table" : " tables");
    for (std::size_t i = 0; i < tables.size(); ++i)
        text += (i ? ", " : ": ") + tables[i].tableSize().text();
    return text;
}

int convert(const std::vector<std::string>& arguments)
{
    ConvertOptions options = parseConvertOptions(arguments);
    installSettings(options.settings);
    RunStats stats;
    stats.start();
    LoadedDocument loaded = readDocument(*options.from, options.input == "-" ? std::string() : options.input);
    double readSeconds = stats.lap();
    std::string output = writeDocument(*options.to, loaded, options);
    double writeSeconds = stats.lap();
    writeOutput(options.output, output);
    if (options.stats) {
        std::fprintf(stderr, "read: %.3f s, write: %.3f s, %s, peak memory: %.1f MiB\n", readSeconds, writeSeconds,
                     describeTables(loaded.document).c_str(), RunStats::peakMemoryMiB());
    }
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.empty() || arguments[0] == "--help" || arguments[0] == "-h") {
        std::fputs(usageText, arguments.empty() ? stderr : stdout);
        return arguments.empty() ? 2 : 0;
    }
    try {
        if (arguments[0] != "convert")
            throw UsageError("unknown command \"" + arguments[0] + "\"");
        return convert(std::vector<std::string>(arguments.begin() + 1, arguments.end()));
    } catch (const UsageError& error) {
        std::fprintf(stderr, "tabletool: %s\n%s", error.what(), usageText);
        return 2;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tabletool: %s\n", error.what());
        return 1;
    }
}
