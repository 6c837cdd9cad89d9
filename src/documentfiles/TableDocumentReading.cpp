#include "documentfiles/TableDocument.h"

#include "documentfiles/BackgroundWork.h"
#include "documentfiles/KnownFiles.h"
#include "formats/ImportControl.h"
#include "documents/DocumentImporter.h"
#include "documents/FileError.h"
#include "files/FileReadError.h"
#include "files/OpenedFile.h"
#include "formats/ImportOptions.h"
#include "formats/MarkdownImporter.h"
#include "formats/TableFactory.h"
#include "settings/AppSettings.h"
#include "shell/Logger.h"
#include "state/DocumentAction.h"
#include "state/NotUndoable.h"
#include "utilities/VisibleText.h"

#include <algorithm>
#include <stdexcept>

#include <unistd.h>

namespace {

std::string typeText(const std::optional<DocumentType>& type)
{
    return type ? std::string(documentTypeIdentifier(*type)) : std::string("nil");
}

// The first bytes of the file, as a sample of the texts it holds; none where it cannot be read
// (looked up as the read looks it up).
std::string fileStart(const std::filesystem::path& url)
{
    constexpr std::size_t sampleBytes = 16 * 1024;
    std::string bytes(sampleBytes, '\0');
    try {
        const OpenedFile file = OpenedFile::open(url);
        const ssize_t count = ::pread(file.descriptor(), bytes.data(), bytes.size(), 0);
        bytes.resize(count > 0 ? std::size_t(count) : 0);
    } catch (const FileReadError&) {
        bytes.clear();
    }
    return bytes;
}

bool isCancellation(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ImportCancelled&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

void TableDocument::beginRead(const std::filesystem::path& url, const std::string& typeName)
{
    Logger& logger = environment_.shell.logger;
    setDocumentType(resolveDocumentType(typeName, std::nullopt, logger));
    logger.debug("Reading from " + url.string() + " as " + typeName + ", recognized as " + typeText(documentType_));
    fileBeingRead_ = url;
    updateWindowTitle();
    if (!isRegularFile(url))
        throw FileReadError(url, std::filesystem::exists(url)
                                     ? "It is not a regular file, but a folder, a pipe or a device."
                                     : "There is no file of this name.");
}

void TableDocument::read(const std::filesystem::path& url, const std::string& typeName)
{
    try {
        beginRead(url, typeName);
        finishRead(url, typeName, DocumentImporter().importDocument(url, *documentType_, importOptions()));
    } catch (...) {
        readFailed(url, typeName, std::current_exception());
        throw;
    }
}

void TableDocument::readInBackground(const std::filesystem::path& url, const std::string& typeName,
                                     std::function<void(ReadEnd)> ended, const std::function<void()>& makeWindow)
{
    try {
        beginRead(url, typeName);
    } catch (...) {
        if (makeWindow)
            makeWindow();
        readFailed(url, typeName, std::current_exception());
        ended(ReadEnd::failed);
        return;
    }
    // What the job reads into: it may outlive the document, which then drops it.
    auto imported = std::make_shared<std::optional<ImportedDocument>>();
    const bool opening = isLoadingInitially_;
    work_ = std::make_unique<BackgroundWork>(windowForSheet(), "Opening \u201C" + visibletext::shownFileName(url) + "\u201D\u2026", true);
    connect(work_.get(), &BackgroundWork::windowCloseRequested, this, [this] { close(); });
    begin(Activity::reading);
    ++readsBegun_;
    work_->start(
        [imported, url, type = *documentType_, options = importOptions()](WorkProgress& progress, std::stop_token stop) mutable {
            options.control.stop = stop;
            options.control.progress = [&progress](std::uint64_t done, std::uint64_t total) {
                progress.total = total;
                progress.done = done;
            };
            *imported = DocumentImporter().importDocument(url, type, options);
        },
        [this, url, typeName, imported, opening, ended](std::exception_ptr error) {
            // Cancel pressed after the reader's last look at its stop, or once it had ended but
            // before this turn, still gives the read up: the user asked for it.
            if (!error && work_->cancelRequested())
                error = std::make_exception_ptr(ImportCancelled());
            // The opening dialog stands for the grid's catching up too, rows included.
            if (window_ && opening)
                window_->holdGridProgress(true);
            if (!error) {
                try {
                    finishRead(url, typeName, std::move(**imported));
                } catch (...) {
                    error = std::current_exception();
                }
            }
            if (error) {
                endReading();
                endActivity([&] {
                    readFailed(url, typeName, error);
                    ended(isCancellation(error) ? ReadEnd::cancelled : ReadEnd::failed);
                });
                return;
            }
            catchUpAfterRead(opening, ended);
        });
    if (makeWindow) {
        makeWindow();
        work_->showOn(windowForSheet());
    }
    if (window_)
        window_->prepareForRead([url] { return fileStart(url); });
}

// A file just opened is shown once the grid has caught up with it (rows told to the view,
// columns measured); until then the dialog stays up, and its Cancel gives the open up.
void TableDocument::catchUpAfterRead(bool opening, const std::function<void(ReadEnd)>& ended)
{
    const auto succeeded = [this, ended] {
        endReading(KeysTypedMeanwhile::carriedOut);
        endActivity([&ended] { ended(ReadEnd::succeeded); });
    };
    if (!opening || !window_ || !window_->whenGridCaughtUp(*work_, succeeded)) {
        succeeded();
        return;
    }
    begin(Activity::catchingUp);
    work_->followUp();
    connect(work_.get(), &BackgroundWork::cancelled, this, [this, ended] {
        endReading();
        environment_.shell.logger.debug("Opening " + (fileURL_ ? fileURL_->string() : std::string()) + " was cancelled");
        endActivity([&ended] { ended(ReadEnd::cancelled); });
    });
    // Reading has become catching up: what waits for the read may run now (a selection), or
    // give the open up (a close).
    runWaiting();
}

// The read and the grid's catching up after it have ended.
void TableDocument::endReading(KeysTypedMeanwhile keys)
{
    if (window_) {
        window_->holdGridProgress(false);
        window_->readEnded();
    }
    if (!work_)
        return;
    if (keys == KeysTypedMeanwhile::carriedOut) {
        if (const std::size_t typed = work_->closeCarryingOutKeys())
            environment_.shell.logger.debug("Carrying out " + std::to_string(typed) + " keys typed while reading " +
                                            (fileURL_ ? fileURL_->string() : std::string()));
    } else {
        work_->close();
    }
    work_.release()->deleteLater();
}

void TableDocument::finishRead(const std::filesystem::path& url, const std::string& typeName, ImportedDocument imported)
{
    // The file the reader opened and read, as it was when opened (so that a change made while it
    // was read shows as a change afterwards): never another look at the name, which may lead to
    // another file by now.
    const std::optional<FileStamp> stamp = imported.fileRead ? std::optional(imported.fileRead->stamp()) : std::nullopt;
    const std::optional<std::uint64_t> contentsHash = imported.contentsHash;
    // Which file it was, and who could get at it: a save where it is gone lets in nobody more.
    const std::optional<FileStatus> fileRead = imported.fileRead;
    load(std::move(imported), isLoadingInitially_);
    fileURL_ = url;
    if (window_)
        window_->fileChanged();
    fileType_ = typeName;
    fileRead_ = fileRead;
    if (knownFiles())
        knownFiles()->knowVersionOnDisk(this, url, stamp, contentsHash);
    markSaved();
    isLoadingInitially_ = false;
    updateWindowTitle();
    Q_EMIT fileChanged();
    readEnded(true);
    // Read on a worker, the file may have changed meanwhile - while it is first opened nothing
    // watches it yet. Once the read has ended, a file that differs from what was read is a
    // change on disk as any other.
    if (!isIdle())
        queue(Operation::fileCheck, [this] { checkFileOnDisk(); });
}

void TableDocument::readFailed(const std::filesystem::path& url, const std::string& typeName, const std::exception_ptr& error)
{
    Logger& logger = environment_.shell.logger;
    // A document read before keeps what it shows.
    const FileOperation operation = isLoadingInitially_ ? FileOperation::opening : FileOperation::reloading;
    isLoadingInitially_ = false;
    readEnded(false);
    if (isCancellation(error)) {
        logger.debug("Reading from " + url.string() + " was cancelled");
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        logger.error("Reading from " + url.string() + " as " + typeName + "/" + typeText(documentType_) +
                     " failed: " + failure.what());
    } catch (...) {
        logger.error("Reading from " + url.string() + " as " + typeName + " failed");
    }
    showFailure(error, operation, url);
}

ImportOptions TableDocument::importOptions() const
{
    return ImportOptions::fromSettings(AppSettings(environment_.shell.settings));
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
