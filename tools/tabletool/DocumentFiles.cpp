#include "DocumentFiles.h"

#include "export/HTMLRenderer.h"
#include "export/HTMLSerializer.h"
#include "export/LatexRenderer.h"
#include "export/LatexSerializer.h"
#include "formats/CSVImporter.h"
#include "formats/CSVRenderer.h"
#include "formats/FileReading.h"
#include "formats/MarkdownImporter.h"
#include "formats/TextDecoding.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONTableText.h"
#include "formats/serializers/MarkdownSerializer.h"

#include <iostream>
#include <iterator>
#include <sstream>

namespace {

std::optional<EditableTable> selectedTable(const Document& document)
{
    return document.selectedTable();
}

std::string standardInput()
{
    std::ostringstream buffer;
    buffer << std::cin.rdbuf();
    return buffer.str();
}

std::string readBytes(const std::string& path)
{
    return path.empty() ? standardInput() : readFileBytes(path);
}

LoadedDocument readMarkdown(std::string bytes)
{
    DecodedText decoded = decodeText(std::move(bytes));
    ImportedMarkdown imported = MarkdownImporter().importContents(decoded.text, TableFactory());
    LoadedDocument loaded;
    TableSequence sequence(std::move(imported.contents));
    loaded.document = sequence.hasTables() ? Document::tableSequence(std::move(sequence)) : Document::noTable(std::move(sequence));
    loaded.encoding = decoded.encoding;
    loaded.lineEnding = imported.lineEnding;
    return loaded;
}

LoadedDocument readDelimited(const std::string& path)
{
    ImportedCSV imported = path.empty() ? CSVImporter().importBytes(standardInput(), TableFactory())
                                        : CSVImporter().importFile(path, TableFactory());
    LoadedDocument loaded;
    loaded.document = Document::singleTable(EditableTable(std::move(imported.table)));
    loaded.encoding = imported.encoding;
    loaded.delimiter = imported.delimiterCharacter;
    return loaded;
}

LoadedDocument readJSON(const std::string& path)
{
    json::ImportedJSON imported = path.empty() ? json::JSONImporter().importBytes(standardInput(), TableFactory())
                                               : json::JSONImporter().importFile(path, TableFactory());
    LoadedDocument loaded;
    loaded.document = Document::singleTable(EditableTable(std::move(imported.table)));
    loaded.encoding = imported.encoding;
    return loaded;
}

void writeMarkdown(const LoadedDocument& loaded, const ConvertOptions& options, TextOutput& out)
{
    AppSettings settings;
    std::optional<MarkdownSerializer::RenderOptions> renderOptions;
    if (options.variant || options.caption || options.padding) {
        renderOptions = MarkdownSerializer::RenderOptions{
            options.variant ? MarkdownTableVariant{*options.variant} : settings.exportMarkdownDefaultVariant(),
            options.caption.value_or(true), options.padding.value_or(settings.boolForKey(settingkeys::alignPipesMarkdown))};
    }
    bool padding = renderOptions ? renderOptions->includePadding : settings.boolForKey(settingkeys::alignPipesMarkdown);
    std::string_view separator = lineEndingText(loaded.lineEnding);
    bool first = true;
    MarkdownSerializer(renderOptions).writeDocument(loaded.document, !padding, [&](std::string_view line) {
        if (!first)
            out.text.append(separator);
        first = false;
        out.text.append(line);
        out.pieceDone();
    });
}

void writeDelimited(const LoadedDocument& loaded, char delimiter, TextOutput& out)
{
    if (std::optional<EditableTable> table = selectedTable(loaded.document))
        CSVRenderer(table->table(), delimiter).write(out);
}

// Pretty when asked, else as the table was read, else compact.
void writeJSON(const LoadedDocument& loaded, const ConvertOptions& options, TextOutput& out)
{
    JSONTraits traits;
    std::optional<EditableTable> table = selectedTable(loaded.document);
    if (!table)
        return;
    if (auto metadata = std::dynamic_pointer_cast<const JSONTableMetadata>(table->metadata()))
        traits = metadata->traits();
    if (options.pretty)
        traits.prettyPrinted = *options.pretty;
    json::writeTableText(table->table(), traits, out);
}

std::string tableOnlyText(FileFormat format, const LoadedDocument& loaded, const ConvertOptions& options)
{
    std::optional<EditableTable> table = selectedTable(loaded.document);
    if (!table)
        return {};
    if (format == FileFormat::htmlTable)
        return HTMLRenderer(table->table(), HTMLRenderOptions(options.renderOptions.value_or(1))).renderedText();
    return LatexRenderer(table->table(), LatexRenderOptions(options.renderOptions.value_or(15))).renderedText();
}

} // namespace

LoadedDocument readDocument(FileFormat format, const std::string& path)
{
    switch (format) {
    case FileFormat::markdown:
        return readMarkdown(readBytes(path));
    case FileFormat::csv:
    case FileFormat::tsv:
        return readDelimited(path);
    case FileFormat::json:
        return readJSON(path);
    default:
        throw std::runtime_error("This file format is not supported for import.");
    }
}

void writeDocument(FileFormat format, const LoadedDocument& loaded, const ConvertOptions& options, TextOutput& out)
{
    switch (format) {
    case FileFormat::markdown:
        writeMarkdown(loaded, options, out);
        break;
    case FileFormat::csv: {
        // A file read as delimited text keeps its delimiter; anything else becomes comma-separated.
        bool delimitedSource = options.from == FileFormat::csv || options.from == FileFormat::tsv;
        writeDelimited(loaded, delimitedSource && loaded.delimiter != '\t' ? loaded.delimiter : ',', out);
        break;
    }
    case FileFormat::tsv:
        writeDelimited(loaded, '\t', out);
        break;
    case FileFormat::json:
        writeJSON(loaded, options, out);
        break;
    case FileFormat::html: {
        std::optional<HTMLRenderOptions> renderOptions;
        if (options.renderOptions)
            renderOptions = HTMLRenderOptions(*options.renderOptions);
        out.text += HTMLSerializer(true, renderOptions).serializeDocument(loaded.document, loaded.encoding);
        break;
    }
    case FileFormat::latex: {
        std::optional<LatexRenderOptions> renderOptions;
        if (options.renderOptions)
            renderOptions = LatexRenderOptions(*options.renderOptions);
        out.text += LatexSerializer(true, renderOptions).serializeDocument(loaded.document, loaded.encoding);
        break;
    }
    case FileFormat::htmlTable:
    case FileFormat::latexTable:
        out.text += tableOnlyText(format, loaded, options);
        break;
    }
    out.finish();
}
