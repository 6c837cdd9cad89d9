#include "documentfiles/TableDocument.h"

#include "documentfiles/BackgroundWork.h"
#include "documentfiles/DocumentFileWatcher.h"
#include "documents/DocumentImporter.h"
#include "documents/FileError.h"
#include "formats/FileReading.h"
#include "formats/ImportOptions.h"
#include "formats/MarkdownImporter.h"
#include "formats/TableFactory.h"
#include "settings/AppSettings.h"
#include "shell/Logger.h"
#include "state/DocumentAction.h"
#include "state/NotUndoable.h"

#include <stdexcept>

namespace {

std::string typeText(const std::optional<DocumentType>& type)
{
    return type ? std::string(documentTypeIdentifier(*type)) : std::string("nil");
}

} // namespace

void TableDocument::read(const std::filesystem::path& url, const std::string& typeName)
{
    if (busy_)
        throw std::logic_error("A document is read while it reads or writes its file");
    Logger& logger = environment_.shell.logger;
    setDocumentType(resolveDocumentType(typeName, std::nullopt, logger));
    logger.debug("Reading from " + url.string() + " as " + typeName + ", recognized as " + typeText(documentType_));
    fileBeingRead_ = url;
    try {
        if (!isRegularFile(url))
            throw FileReadError(url, std::filesystem::exists(url)
                                         ? "It is not a regular file, but a folder, a pipe or a device."
                                         : "There is no file of this name.");
        // Taken before reading: a change made while the file is read shows as a change afterwards.
        const std::optional<FileStamp> stamp = FileStamp::of(url);
        ImportedDocument imported = importFile(url, *documentType_);
        load(std::move(imported), isLoadingInitially_);
        fileURL_ = url;
        if (windowController_)
            windowController_->setSelectedTabMemory(environment_.shell.settings, fileURL_);
        fileType_ = typeName;
        knowVersionOnDisk(url, stamp);
        markSaved();
        watcher_->watch(fileURL_);
    } catch (const ImportCancelled&) {
        isLoadingInitially_ = false;
        readEnded(false);
        logger.debug("Reading from " + url.string() + " was cancelled");
        throw;
    } catch (const std::exception& error) {
        isLoadingInitially_ = false;
        readEnded(false);
        logger.error("Reading from " + url.string() + " as " + typeName + "/" + typeText(documentType_) +
                     " failed: " + error.what());
        showFailure(std::current_exception(), FileOperation::opening, url);
        throw;
    }
    isLoadingInitially_ = false;
    updateWindowTitle();
    readEnded(true);
}

ImportedDocument TableDocument::importFile(const std::filesystem::path& url, DocumentType type)
{
    ImportOptions options = ImportOptions::fromSettings(AppSettings(environment_.shell.settings));
    const std::uint64_t size = FileStamp::of(url) ? FileStamp::of(url)->size : 0;
    if (size < environment_.backgroundReadBytes)
        return DocumentImporter().importDocument(url, type, options);

    std::optional<ImportedDocument> imported;
    busy_ = true;
    try {
        runInBackground(windowForSheet(), "Opening \u201C" + url.filename().string() + "\u201D\u2026", true,
                        [&](WorkProgress& progress, std::stop_token stop) {
                            options.control.stop = stop;
                            options.control.progress = [&progress](std::uint64_t done, std::uint64_t total) {
                                progress.total = total;
                                progress.done = done;
                            };
                            imported = DocumentImporter().importDocument(url, type, options);
                        });
    } catch (...) {
        busy_ = false;
        throw;
    }
    busy_ = false;
    return std::move(*imported);
}

void TableDocument::load(ImportedDocument imported, bool notUndoable)
{
    configuration_ = SerializerConfiguration{imported.encoding, imported.csvDelimiterCharacter, imported.lineEnds};
    DocumentAction::Replace replace{std::move(imported.document)};
    if (notUndoable)
        store().dispatch(NotUndoable(StoreAction(std::move(replace))));
    else
        store().dispatch(StoreAction(std::move(replace)));
}

void TableDocument::importMarkdown(const std::string& text)
{
    ImportedMarkdown imported = MarkdownImporter().importContents(
        text, TableFactory(), ImportOptions::fromSettings(AppSettings(environment_.shell.settings)));
    TableSequence tables(std::move(imported.contents));
    if (!tables.hasTables())
        throw FileError::invalidClipboardContents();
    store().dispatch(NotUndoable(StoreAction(DocumentAction::Replace{Document::tableSequence(std::move(tables))})));
}
