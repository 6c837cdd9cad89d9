#include "documents/DocumentImporter.h"

#include "documents/ImportingDocuments.h"
#include "files/OpenedFile.h"
#include "formats/ImportControl.h"

#include <mutex>

namespace {

// Set by a test's thread while reads may begin on others: each read takes its own copy.
std::mutex readStartHookLock;
std::shared_ptr<const ReadStartHook> readStartHook;

void readStarts(const std::filesystem::path& url, const std::stop_token& stop)
{
    std::shared_ptr<const ReadStartHook> hook;
    {
        const std::lock_guard lock(readStartHookLock);
        hook = readStartHook;
    }
    if (!hook)
        return;
    (*hook)(url, stop);
    if (stop.stop_requested())
        throw ImportCancelled();
}

} // namespace

OpenedFile openFileToRead(const std::filesystem::path& url, const std::stop_token& stop)
{
    OpenedFile opened = OpenedFile::open(url);
    readStarts(url, stop);
    return opened;
}

void setReadStartHook(ReadStartHook hook)
{
    const std::lock_guard lock(readStartHookLock);
    readStartHook = hook ? std::make_shared<const ReadStartHook>(std::move(hook)) : nullptr;
}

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
