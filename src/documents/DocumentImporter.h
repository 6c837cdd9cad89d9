#pragma once

#include "documents/DocumentType.h"
#include "documents/ImportsDocument.h"
#include "files/OpenedFile.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <stop_token>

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

// For tests that hold a read of a file still while they look at what goes on meanwhile: called
// on the reading thread as each read of a file by importDocument begins, once the file is opened
// and before anything of it is read, with the read's stop request (a file put in its place
// meanwhile is a change made while it was read). A hook that waits ends its wait once a stop is
// requested; the read then ends with ImportCancelled. An empty hook (the default) does nothing.
using ReadStartHook = std::function<void(const std::filesystem::path& url, const std::stop_token& stop)>;
void setReadStartHook(ReadStartHook hook);

// Opens the file that a read takes its bytes from, then lets the read start hook run.
OpenedFile openFileToRead(const std::filesystem::path& url, const std::stop_token& stop);
