#include "documents/DocumentExporter.h"

#include "documents/ExportingDocuments.h"

std::unique_ptr<ExportsDocument> DocumentExporter::exporter(DocumentType documentType) const
{
    switch (documentType) {
    case DocumentType::markdown: return std::make_unique<MarkdownDocumentExporting>(settings_);
    case DocumentType::csv: return std::make_unique<CSVDocumentExporting>();
    case DocumentType::latex: return std::make_unique<LatexDocumentExporting>();
    case DocumentType::html: return std::make_unique<HTMLDocumentExporting>(settings_);
    case DocumentType::json: break;
    }
    return std::make_unique<JSONDocumentExporting>();
}

std::string DocumentExporter::data(DocumentType documentType, const DocumentState& state,
                                   const SerializerConfiguration& configuration,
                                   const std::optional<SerializerRenderOptions>& renderOptions) const
{
    return exporter(documentType)->data(state, configuration, renderOptions);
}

void DocumentExporter::write(DocumentType documentType, const DocumentState& state,
                             const SerializerConfiguration& configuration,
                             const std::optional<SerializerRenderOptions>& renderOptions,
                             const ExportsDocument::ByteSink& sink) const
{
    exporter(documentType)->write(state, configuration, renderOptions, sink);
}
