#include "documents/DocumentImporter.h"

#include "documents/ImportingDocuments.h"

std::unique_ptr<ImportsDocument> DocumentImporter::importer(DocumentType documentType)
{
    switch (documentType) {
    case DocumentType::markdown: return std::make_unique<MarkdownDocumentImporting>();
    case DocumentType::csv: return std::make_unique<CSVDocumentImporting>();
    case DocumentType::json: return std::make_unique<JSONDocumentImporting>();
    case DocumentType::latex:
    case DocumentType::html:
        break;
    }
    return std::make_unique<UnsupportedDocumentImporting>();
}

ImportedDocument DocumentImporter::importDocument(const std::filesystem::path& url, DocumentType documentType,
                                                  const ImportOptions& options) const
{
    return importer(documentType)->importDocument(url, options);
}

ImportedDocument DocumentImporter::importDocument(std::string bytes, DocumentType documentType,
                                                  const ImportOptions& options) const
{
    return importer(documentType)->importDocument(std::move(bytes), options);
}
