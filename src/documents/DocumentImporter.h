#pragma once

#include "documents/DocumentType.h"
#include "documents/ImportsDocument.h"

#include <memory>

// Reads a file with the importer of its document type: Markdown, delimited text and JSON are
// read; LaTeX and HTML fail with UnsupportedDocumentImporting::Error. The importer's errors pass
// on unchanged.
class DocumentImporter {
public:
    static std::unique_ptr<ImportsDocument> importer(DocumentType documentType);

    ImportedDocument importDocument(const std::filesystem::path& url, DocumentType documentType,
                                    const ImportOptions& options = {}) const;
    ImportedDocument importDocument(std::string bytes, DocumentType documentType, const ImportOptions& options = {}) const;
};
