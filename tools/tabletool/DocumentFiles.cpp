#include "DocumentFiles.h"

#include "export/HTMLRenderer.h"
#include "export/HTMLSerializer.h"
#include "export/LatexRenderer.h"
#include "export/LatexSerializer.h"
#include "formats/CSVImporter.h"
#include "formats/CSVSerializer.h"
#include "formats/FileReading.h"
#include "formats/MarkdownImporter.h"
#include "formats/TextDecoding.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONSerializer.h"
#include "formats/serializers/MarkdownSerializer.h"

#include <iostream>
#include <iterator>
#include <sstream>

namespace {

std::string joined(const std::vector<std::string>& lines, std::string_view separator)
{
    std::size_t size = 0;
    for (const std::string& line : lines)
        size += line.size() + separator.size();
    std::string text;
    text.reserve(size);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i)
            text.append(separator);
        text.append(lines[i]);
    }
    return text;
}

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

// Text in the document's encoding; UTF-8 text needs no conversion.
std::string encoded(std::string text, TextEncoding encoding)
{
    return encoding == TextEncoding::utf8 ? std::move(text) : encodeText(text, encoding);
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

std::string writeMarkdown(const LoadedDocument& loaded, const ConvertOptions& options)
{
    AppSettings settings;
    std::optional<MarkdownSerializer::RenderOptions> renderOptions;
    if (options.variant || options.caption || options.padding) {
        renderOptions = MarkdownSerializer::RenderOptions{
            options.variant ? MarkdownTableVariant{*options.variant} : settings.exportMarkdownDefaultVariant(),
            options.caption.value_or(true), options.padding.value_or(settings.boolForKey(settingkeys::alignPipesMarkdown))};
    }
    bool padding = renderOptions ? renderOptions->includePadding : settings.boolForKey(settingkeys::alignPipesMarkdown);
    std::string text;
    std::string_view separator = lineEndingText(loaded.lineEnding);
    bool first = true;
    MarkdownSerializer(renderOptions).writeDocument(loaded.document, !padding, [&](std::string_view line) {
        if (!first)
            text.append(separator);
        first = false;
        text.append(line);
    });
    return encoded(std::move(text), loaded.encoding);
}

std::string writeDelimited(const LoadedDocument& loaded, char delimiter)
{
    std::optional<EditableTable> table = selectedTable(loaded.document);
    std::vector<std::string> lines = CSVSerializer().serialize(table ? &table->table() : nullptr, delimiter);
    return encoded(joined(lines, "\n"), loaded.encoding);
}

// Pretty when asked, else as the table was read, else compact.
std::string writeJSON(const LoadedDocument& loaded, const ConvertOptions& options)
{
    JSONTraits traits;
    std::optional<EditableTable> table = selectedTable(loaded.document);
    if (table)
        if (auto metadata = std::dynamic_pointer_cast<const JSONTableMetadata>(table->metadata()))
            traits = metadata->traits();
    if (options.pretty)
        traits.prettyPrinted = *options.pretty;
    return encoded(json::JSONSerializer(traits).serialize(loaded.document), loaded.encoding);
}

std::string writeTableOnly(FileFormat format, const LoadedDocument& loaded, const ConvertOptions& options)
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

std::string writeDocument(FileFormat format, const LoadedDocument& loaded, const ConvertOptions& options)
{
    switch (format) {
    case FileFormat::markdown:
        return writeMarkdown(loaded, options);
    case FileFormat::csv: {
        // A file read as delimited text keeps its delimiter; anything else becomes comma-separated.
        bool delimitedSource = options.from == FileFormat::csv || options.from == FileFormat::tsv;
        return writeDelimited(loaded, delimitedSource && loaded.delimiter != '\t' ? loaded.delimiter : ',');
    }
    case FileFormat::tsv:
        return writeDelimited(loaded, '\t');
    case FileFormat::json:
        return writeJSON(loaded, options);
    case FileFormat::html: {
        std::optional<HTMLRenderOptions> renderOptions;
        if (options.renderOptions)
            renderOptions = HTMLRenderOptions(*options.renderOptions);
        return encoded(HTMLSerializer(true, renderOptions).serializeDocument(loaded.document, loaded.encoding), loaded.encoding);
    }
    case FileFormat::latex: {
        std::optional<LatexRenderOptions> renderOptions;
        if (options.renderOptions)
            renderOptions = LatexRenderOptions(*options.renderOptions);
        return encoded(LatexSerializer(true, renderOptions).serializeDocument(loaded.document, loaded.encoding), loaded.encoding);
    }
    case FileFormat::htmlTable:
    case FileFormat::latexTable:
        return encoded(writeTableOnly(format, loaded, options), loaded.encoding);
    }
    throw std::runtime_error("unknown output format");
}
