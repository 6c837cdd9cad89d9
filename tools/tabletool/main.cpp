// tabletool: converts tables between formats through the editor's own importers and
// serializers. A development tool for round-trip tests and benchmarks.
#include "CommandLine.h"
#include "DocumentFiles.h"
#include "RunStats.h"

#include "settings/AppSettings.h"

#include <cstdio>
#include <functional>
#include <memory>

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Writes the converted document to the output file or standard output. UTF-8 text goes out block
// by block as the writer makes it, so a large file is never held whole; text in another encoding
// is converted whole, as its byte-order mark comes once at the start.
void writeConverted(const ConvertOptions& options, const LoadedDocument& loaded)
{
    const bool toStandardOutput = options.output.empty() || options.output == "-";
    std::unique_ptr<std::FILE, FileCloser> opened;
    if (!toStandardOutput) {
        opened.reset(std::fopen(options.output.c_str(), "wb"));
        if (!opened)
            throw std::runtime_error("cannot write " + options.output);
    }
    std::FILE* file = toStandardOutput ? stdout : opened.get();
    const auto put = [&](std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size())
            throw std::runtime_error("cannot write " + options.output);
    };
    const bool streams = loaded.encoding == TextEncoding::utf8;
    TextOutput out(streams ? std::function<void(std::string_view)>(put) : nullptr);
    writeDocument(*options.to, loaded, options, out);
    if (!streams)
        put(encodeText(out.text, loaded.encoding));
    if (std::fflush(file) != 0 || (opened && std::fclose(opened.release()) != 0))
        throw std::runtime_error("cannot write " + options.output);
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
    double writeSeconds = 0;
    if (!options.readOnly) {
        writeConverted(options, loaded);
        writeSeconds = stats.lap();
    }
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
