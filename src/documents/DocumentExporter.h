#pragma once

#include "documents/DocumentType.h"
#include "documents/ExportsDocument.h"
#include "settings/AppSettings.h"

#include <memory>

// Writes a document state as a file of a document type with that type's exporter; the
// exporter's errors pass on unchanged. The settings are those the Markdown exporter reads when
// no options are given, and the HTML page's row backgrounds and column prefix.
class DocumentExporter {
public:
    explicit DocumentExporter(AppSettings settings) : settings_(std::move(settings)) {}

    std::unique_ptr<ExportsDocument> exporter(DocumentType documentType) const;

    std::string data(DocumentType documentType, const DocumentState& state, const SerializerConfiguration& configuration,
                     const std::optional<SerializerRenderOptions>& renderOptions) const;
    void write(DocumentType documentType, const DocumentState& state, const SerializerConfiguration& configuration,
               const std::optional<SerializerRenderOptions>& renderOptions, const ExportsDocument::ByteSink& sink) const;

private:
    AppSettings settings_;
};
