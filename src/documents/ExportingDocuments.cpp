#include "documents/ExportingDocuments.h"

#include "documents/EncodedTextOutput.h"
#include "export/HTMLSerializer.h"
#include "export/LatexSerializer.h"
#include "formats/SourceCopies.h"
#include "formats/json/JSONSerializer.h"
#include "formats/serializers/MarkdownSerializer.h"

namespace {

void requireOptions(const std::optional<SerializerRenderOptions>& renderOptions, bool belongToFormat)
{
    if (renderOptions && !belongToFormat)
        throw SerializerRenderOptions::Error::typeMismatch();
}

} // namespace

void MarkdownDocumentExporting::write(const DocumentState& state, const SerializerConfiguration& configuration,
                                      const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const
{
    const SerializerRenderOptions::Markdown* options = renderOptions ? renderOptions->markdownOptions() : nullptr;
    requireOptions(renderOptions, options != nullptr);
    std::optional<MarkdownSerializer::RenderOptions> serializerOptions;
    if (options)
        serializerOptions = MarkdownSerializer::RenderOptions{options->variant, options->includeCaption, options->includePadding};
    const bool padding = options ? options->includePadding : settings_.boolForKey(settingkeys::alignPipesMarkdown);
    const std::string_view lineEnd = lineEndingText(configuration.lineEnds.lineEnding);
    writeEncoded(configuration.encoding, sink, [&](TextOutput& out) {
        bool first = true;
        // A save notes where the lines it copies land, so that they can be read from the new file.
        SourceCopies* copies = SourceCopies::current();
        MarkdownSerializer(serializerOptions).writeDocument(state.document, !padding, [&](std::string_view line) {
            if (!first)
                out.text.append(lineEnd);
            first = false;
            copies ? copies->append(out, line) : void(out.text.append(line));
            out.pieceDone();
        });
        if (state.document.singleTable() && configuration.lineEnds.endsWithLineEnd)
            out.text.append(lineEnd);
    });
}

void CSVDocumentExporting::write(const DocumentState& state, const SerializerConfiguration& configuration,
                                 const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const
{
    const auto table = state.selectedTable();
    writeEncoded(configuration.encoding, sink, [&](TextOutput& out) {
        const Table* written = table ? &table->table() : nullptr;
        // A save (no options) keeps what the user did not change; an export renders in full.
        if (renderOptions)
            serializer().write(written, configuration.csvDelimiterCharacter, configuration.lineEnds, out);
        else
            serializer().writeKeepingSource(written, configuration.csvDelimiterCharacter, configuration.lineEnds, out);
    });
}

const CSVSerializer& CSVDocumentExporting::serializer() const
{
    if (!serializer_)
        serializer_.emplace();
    return *serializer_;
}

void LatexDocumentExporting::write(const DocumentState& state, const SerializerConfiguration&,
                                   const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const
{
    const LatexRenderOptions* options = renderOptions ? renderOptions->latexOptions() : nullptr;
    requireOptions(renderOptions, options != nullptr);
    const LatexSerializer serializer(true, options ? std::optional(*options) : std::nullopt);
    writeEncoded(LatexSerializer::fileEncoding, sink, [&](TextOutput& out) { serializer.write(state.document, out); });
}

void HTMLDocumentExporting::write(const DocumentState& state, const SerializerConfiguration& configuration,
                                  const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const
{
    const HTMLRenderOptions* options = renderOptions ? renderOptions->htmlOptions() : nullptr;
    requireOptions(renderOptions, options != nullptr);
    const HTMLSerializer serializer(true, options ? std::optional(*options) : std::nullopt, settings_);
    writeEncoded(configuration.encoding, sink,
                 [&](TextOutput& out) { serializer.write(state.document, configuration.encoding, out); });
}

void JSONDocumentExporting::write(const DocumentState& state, const SerializerConfiguration& configuration,
                                  const std::optional<SerializerRenderOptions>& renderOptions, const ByteSink& sink) const
{
    JSONTraits traits;
    if (const JSONTraits* chosen = renderOptions ? renderOptions->jsonTraits() : nullptr) {
        traits = *chosen;
    } else if (const auto table = state.selectedTable()) {
        if (auto metadata = std::dynamic_pointer_cast<const JSONTableMetadata>(table->metadata()))
            traits = metadata->traits();
    }
    const TextEncoding encoding = json::JSONSerializer::fileEncoding(state.document, configuration.encoding);
    writeEncoded(encoding, sink, [&](TextOutput& out) {
        // A save (no options) keeps what the user did not change; an export renders in full.
        if (renderOptions)
            json::JSONSerializer(traits).write(state.document, configuration.lineEnds, out);
        else
            json::JSONSerializer(traits).writeKeepingSource(state.document, configuration.lineEnds, out);
    });
}
