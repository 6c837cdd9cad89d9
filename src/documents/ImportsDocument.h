#pragma once

#include "documents/ImportedDocument.h"
#include "formats/ImportOptions.h"

#include <filesystem>
#include <string>

// Reads the files of one document type, with the options the caller took from its settings
// before the import started (and, for a long import, its progress report and stop request).
class ImportsDocument {
public:
    virtual ~ImportsDocument() = default;

    // Throws the reader's errors unchanged.
    virtual ImportedDocument importDocument(const std::filesystem::path& url, const ImportOptions& options) const = 0;
    // The same for a file's bytes that were read elsewhere, such as standard input.
    virtual ImportedDocument importDocument(std::string bytes, const ImportOptions& options) const = 0;
};
