// tabletool: converts tables between formats through the editor's own document reading and
// writing. A development tool for round-trip tests and benchmarks.
#include "CommandLine.h"
#include "RunStats.h"

#include "documents/DocumentExporter.h"
#include "documents/DocumentFileWriting.h"
#include "documents/DocumentImporter.h"
#include "documents/FileError.h"
#include "documents/RegularFileCheck.h"
#include "documents/SelectedTableText.h"
#include "documents/WriteProblemText.h"
#include "files/XdgFolders.h"
#include "settings/AppSettings.h"
#include "utilities/VisibleText.h"

#include <cstdio>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>

namespace {

DocumentType documentType(FileFormat format)
{
    switch (format) {
    case FileFormat::markdown: return DocumentType::markdown;
    case FileFormat::csv:
    case FileFormat::tsv: return DocumentType::csv;
    case FileFormat::json: return DocumentType::json;
    case FileFormat::html:
    case FileFormat::htmlTable: return DocumentType::html;
    case FileFormat::latex:
    case FileFormat::latexTable: break;
    }
    return DocumentType::latex;
}

ImportedDocument readInput(const ConvertOptions& options, const AppSettings& settings)
{
    const DocumentType type = documentType(*options.from);
    const ImportOptions importOptions = ImportOptions::fromSettings(settings);
    if (!options.input.empty() && options.input != "-") {
        // As the program: a link to a device, a FIFO or a folder is refused before it is opened.
        refuseNonRegularFile(options.input);
        return DocumentImporter().importDocument(std::filesystem::path(options.input), type, importOptions);
    }
    std::ostringstream input;
    input << std::cin.rdbuf();
    return DocumentImporter().importDocument(std::move(input).str(), type, importOptions);
}

// A file read as delimited text keeps its delimiter when written as such; anything else is
// written comma-separated, or tab-separated when asked.
SerializerConfiguration configuration(const ConvertOptions& options, const ImportedDocument& imported)
{
    SerializerConfiguration configuration{imported.encoding, ',', imported.lineEnds};
    const bool delimitedSource = options.from == FileFormat::csv || options.from == FileFormat::tsv;
    if (options.to == FileFormat::tsv)
        configuration.csvDelimiterCharacter = '\t';
    else if (delimitedSource && imported.csvDelimiterCharacter != '\t')
        configuration.csvDelimiterCharacter = imported.csvDelimiterCharacter;
    return configuration;
}

// What the options given on the command line choose, as an export sheet would; none when the
// file is written as saving writes it.
std::optional<SerializerRenderOptions> renderOptions(const ConvertOptions& options, const AppSettings& settings)
{
    switch (*options.to) {
    case FileFormat::markdown:
        if (!options.variant && !options.caption && !options.padding)
            return std::nullopt;
        return SerializerRenderOptions::markdown(
            options.variant ? MarkdownTableVariant{*options.variant} : settings.exportMarkdownDefaultVariant(),
            options.caption.value_or(true), options.padding.value_or(settings.boolForKey(settingkeys::alignPipesMarkdown)));
    case FileFormat::json:
        return options.pretty ? std::optional(SerializerRenderOptions::json(JSONTraits{*options.pretty})) : std::nullopt;
    case FileFormat::html:
        return options.renderOptions ? std::optional(SerializerRenderOptions::html(HTMLRenderOptions(*options.renderOptions)))
                                     : std::nullopt;
    case FileFormat::latex:
        return options.renderOptions ? std::optional(SerializerRenderOptions::latex(LatexRenderOptions(*options.renderOptions)))
                                     : std::nullopt;
    case FileFormat::htmlTable:
        return SerializerRenderOptions::html(HTMLRenderOptions(options.renderOptions.value_or(1)));
    case FileFormat::latexTable:
        return SerializerRenderOptions::latex(LatexRenderOptions(options.renderOptions.value_or(15)));
    case FileFormat::csv:
    case FileFormat::tsv:
        break;
    }
    return std::nullopt;
}

// A failure to write that the user can do something about, in the program's own words (as its
// alert says it, see writeProblemText); none for another failure.
std::optional<std::string> writeProblemOf(const FileError& error)
{
    try {
        if (error.underlyingError())
            std::rethrow_exception(error.underlyingError());
    } catch (const FileWriteError& writeError) {
        if (const std::optional<WriteProblemText> text = writeProblemText(writeError))
            return text->problem;
    } catch (...) {
    }
    return std::nullopt;
}

// Writes the document to the output file, whole or not at all, or to standard output, block by
// block as it is made, so a large file is never held whole.
void writeOutput(const ConvertOptions& options, const ImportedDocument& imported, const AppSettings& settings)
{
    const DocumentState state(imported.document);
    const SerializerConfiguration written = configuration(options, imported);
    const std::optional<SerializerRenderOptions> chosen = renderOptions(options, settings);
    const auto write = [&](const ExportsDocument::ByteSink& sink) {
        if (options.to == FileFormat::htmlTable || options.to == FileFormat::latexTable)
            sink(selectedTableText(state, *chosen, settings));
        else
            DocumentExporter(settings).write(documentType(*options.to), state, written, chosen, sink);
    };
    if (!options.output.empty() && options.output != "-") {
        // A hard-linked output is rewritten in place, recorded where the program records its own.
        try {
            writeDocumentFile(
                options.output, write,
                {.recordsFolder = RecordsFolder::inStateFolder(programFolderIn(stateHome(processEnvironment())))});
        } catch (const FileError& error) {
            if (const std::optional<std::string> problem = writeProblemOf(error))
                throw std::runtime_error("The file \u201C" + visibletext::shownPath(options.output)
                                         + "\u201D couldn\u2019t be written. " + *problem);
            throw;
        }
        return;
    }
    write([](std::string_view bytes) {
        if (std::fwrite(bytes.data(), 1, bytes.size(), stdout) != bytes.size())
            throw std::runtime_error("cannot write to standard output");
    });
    if (std::fflush(stdout) != 0)
        throw std::runtime_error("cannot write to standard output");
}

// Settings as the application registers them, with --set values on top; nothing stored is read.
// They are installed as the process's settings and handed on to reading and writing.
AppSettings installSettings(const std::map<std::string, std::string>& overrides)
{
    auto store = std::make_shared<InMemorySettingsStore>();
    setStandardSettingsStore(store);
    AppSettings settings(store);
    settings.registerDefaults();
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
    return settings;
}

std::string describeTables(const Document& document)
{
    std::vector<std::string> sizes;
    if (const EditableTable* single = document.singleTable())
        sizes.push_back(single->tableSize().text());
    else if (const TableSequence* sequence = document.tableSequence())
        for (const auto& table : sequence->tables())
            sizes.push_back(table.tableSize().text());
    std::string text = std::to_string(sizes.size()) + (sizes.size() == 1 ? " table" : " tables");
    for (std::size_t i = 0; i < sizes.size(); ++i)
        text += (i ? ", " : ": ") + sizes[i];
    return text;
}

int convert(const std::vector<std::string>& arguments)
{
    ConvertOptions options = parseConvertOptions(arguments);
    const AppSettings settings = installSettings(options.settings);
    RunStats stats;
    stats.start();
    const ImportedDocument imported = readInput(options, settings);
    double readSeconds = stats.lap();
    double writeSeconds = 0;
    if (!options.readOnly) {
        writeOutput(options, imported, settings);
        writeSeconds = stats.lap();
    }
    if (options.stats) {
        std::fprintf(stderr, "read: %.3f s, write: %.3f s, %s, peak memory: %.1f MiB\n", readSeconds, writeSeconds,
                     describeTables(imported.document).c_str(), RunStats::peakMemoryMiB());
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
