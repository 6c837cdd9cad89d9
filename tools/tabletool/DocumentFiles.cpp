#include "DocumentFiles.h"

#include "formats/CSVImporter.h"
#include "formats/CSVSerializer.h"
#include "formats/MarkdownImporter.h"
#include "formats/TextDecoding.h"
#include "formats/serializers/MarkdownSerializer.h"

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

LoadedDocument readDelimited(std::string bytes)
{
    ImportedCSV imported = CSVImporter().importBytes(std::move(bytes), TableFactory());
    LoadedDocument loaded;
    loaded.document = Document::singleTable(EditableTable(std::move(imported.table)));
    loaded.encoding = imported.encoding;
    loaded.delimiter = imported.delimiterCharacter;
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
    return encodeText(text, loaded.encoding);
}

std::string writeDelimited(const LoadedDocument& loaded, char delimiter)
{
    std::optional<EditableTable> table = selectedTable(loaded.document);
    std::vector<std::string> lines = CSVSerializer().serialize(table ? &table->table() : nullptr, delimiter);
    return encodeText(joined(lines, "\n"), loaded.encoding);
}

} // namespace

LoadedDocument readDocument(FileFormat format, std::string bytes)
{
    switch (format) {
    case FileFormat::markdown:
        return readMarkdown(std::move(bytes));
    case FileFormat::csv:
    case FileFormat::tsv:
        return readDelimited(std::move(bytes));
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
    default:
        throw std::runtime_error("Writing this format is not available yet.");
    }
}
