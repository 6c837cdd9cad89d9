#include "documentfiles/TableDocument.h"

#include "documentfiles/AtomicFileWriting.h"
#include "documentfiles/BackgroundWork.h"
#include "documentfiles/DocumentFileWatcher.h"
#include "documentfiles/KnownFiles.h"
#include "documents/DocumentExporter.h"
#include "documents/FileError.h"
#include "export/HTMLExportDefaults.h"
#include "files/ContentsDigest.h"
#include "formats/SourceCopies.h"
#include "settings/AppSettings.h"
#include "shell/ErrorDescription.h"
#include "shell/Logger.h"
#include "utilities/Localized.h"
#include "utilities/VisibleText.h"

#include <QPointer>
#include <QTimer>

namespace {

// The settings the exporters read, copied for a write on another thread.
std::shared_ptr<SettingsStore> exportSettings(const std::shared_ptr<SettingsStore>& settings)
{
    auto copy = std::make_shared<InMemorySettingsStore>();
    copy->setValue(settingkeys::alignPipesMarkdown, AppSettings(settings).boolForKey(settingkeys::alignPipesMarkdown));
    for (const char* key : {oddRowBackgroundDefaultsKey, evenRowBackgroundDefaultsKey, cellPrefixOverrideDefaultsKey})
        if (auto value = settings->value(key))
            copy->setValue(key, std::move(*value));
    return copy;
}

std::uint64_t cellCount(const DocumentState& state)
{
    const auto table = state.selectedTable();
    return table ? table->tableSize().columns.value * table->tableSize().rows.value : 0;
}

bool isSerializationFailure(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const FileError& fileError) {
        return fileError.errorCase() == FileError::Case::serializationFailure;
    } catch (...) {
        return false;
    }
}

const std::vector<DocumentType> allDocumentTypes = {DocumentType::markdown, DocumentType::csv, DocumentType::latex,
                                                    DocumentType::html, DocumentType::json};

} // namespace

void TableDocument::writeFile(const std::filesystem::path& path, DocumentType type,
                              std::shared_ptr<const DocumentState> state, const SerializerConfiguration& configuration,
                              const std::optional<SerializerRenderOptions>& renderOptions, bool fallBackToUTF8,
                              std::optional<FileStatus> readFile, SeenOnDisk seen, WriteEnded ended)
{
    environment_.shell.logger.debug("Requesting data of type " + std::string(documentTypeIdentifier(type)) +
                                    " for document of " +
                                    (documentType_ ? std::string(documentTypeIdentifier(*documentType_)) : "nil"));
    const bool large = cellCount(*state) >= environment_.backgroundWriteCells;
    // Everything the write uses is its own: it may outlive the document.
    auto used = std::make_shared<SerializerConfiguration>(configuration);
    // The file written, and its bytes hashed as they pass to it.
    auto writtenFile = std::make_shared<WrittenFile>();
    auto exporter = std::make_shared<const DocumentExporter>(AppSettings(exportSettings(environment_.shell.settings)));
    auto write = [path, type, state = std::move(state), renderOptions, fallBackToUTF8, readFile, seen, used,
                  writtenFile, exporter, recordsFolder = environment_.shell.saveRecordsFolder] {
        const auto writeWith = [&](const SerializerConfiguration& with) {
            SourceCopies copies;
            ContentsDigest digest;
            std::uint64_t written = 0;
            writtenFile->file = writeFileAtomically(
                path,
                [&](const ExportsDocument::ByteSink& sink) {
                    const SourceCopies::Recording recording(copies);
                    exporter->write(type, *state, with, renderOptions, [&](std::string_view bytes) {
                        digest.add(bytes);
                        sink(bytes);
                        written += bytes.size();
                    });
                },
                recordsFolder, readFile, seen);
            writtenFile->contentsHash = digest.value();
            // The document's own file: what it copied from the file it replaced is read from it from now on.
            if (readFile)
                copies.moveSourcesTo(path, written);
        };
        try {
            writeWith(*used);
        } catch (...) {
            if (!fallBackToUTF8 || !isSerializationFailure(std::current_exception()) || used->encoding == TextEncoding::utf8)
                throw;
            used->encoding = TextEncoding::utf8;
            writeWith(*used);
        }
    };
    if (!large) {
        std::exception_ptr failure;
        try {
            write();
        } catch (...) {
            failure = std::current_exception();
        }
        ended(failure, *used, *writtenFile);
        return;
    }
    begin(Activity::writing);
    work_ = std::make_unique<BackgroundWork>(windowForSheet(), "Saving \u201C" + visibletext::shownFileName(path) + "\u201D\u2026", false);
    // Closed once the file is written.
    connect(work_.get(), &BackgroundWork::windowCloseRequested, this, [this] { close(); });
    work_->start([write = std::move(write)](WorkProgress&, std::stop_token) { write(); },
                    [this, used, writtenFile, ended = std::move(ended)](std::exception_ptr failure) {
                        // The write's dialog and held input go first, whatever its end begins.
                        std::unique_ptr<BackgroundWork> done = std::move(work_);
                        done->close();
                        done.release()->deleteLater();
                        endActivity([&] { ended(failure, *used, *writtenFile); });
                    });
}

void TableDocument::save(Written then)
{
    if (!admit(Operation::command)) {
        if (then)
            then(false);
        return;
    }
    if (window_)
        window_->commitEditing();
    if (!fileURL_)
        return saveAs(std::move(then));
    writeInPlace(SaveOperation::save, then);
}

void TableDocument::autosave(Written then)
{
    // Edits made while a write runs, or while a question or an alert of the document is up,
    // are saved after the quiet spell that follows it.
    if (!fileURL_ || !isDocumentEdited() || !admit(Operation::autosave, [this] {
            if (fileURL_ && isDocumentEdited())
                autosaveTimer_->start();
        })) {
        if (then)
            then(!isDocumentEdited());
        return;
    }
    writeInPlace(SaveOperation::autosaveInPlace, then);
}

void TableDocument::writeInPlace(SaveOperation operation, const Written& then, bool afterChangeWhileSaving)
{
    Logger& logger = environment_.shell.logger;
    logger.debug("Determining write operation for " + fileType_);
    if (!documentType_)
        setDocumentType(resolveDocumentType(fileType_, std::nullopt, logger));
    if (const std::optional<FileStamp> stamp = stampOnDisk(*fileURL_);
        stamp && knownFiles() && knownFiles()->changedOnDisk(this, *fileURL_, *stamp))
        askBeforeOverwriting(*stamp, operation, then, afterChangeWhileSaving);
    else
        writeInPlaceNow(
            operation, then,
            SeenOnDisk{stamp,
                       stamp && knownFiles() ? knownFiles()->contentsDigestOf(this, *fileURL_, *stamp) : nullptr},
            afterChangeWhileSaving);
}

void TableDocument::writeInPlaceNow(SaveOperation operation, const Written& then, SeenOnDisk seen,
                                    bool afterChangeWhileSaving)
{
    if (!isIdleOrChoosing() || !fileURL_) {
        if (then)
            then(false);
        return;
    }
    const std::filesystem::path path = *fileURL_;
    const UndoManager::Position position = positionBeingWritten();
    // The document's own write is no change on disk to the watcher.
    auto ownWrite = std::make_shared<DocumentFileWatcher::OwnWrite>(environment_.fileWatcher, path);
    writeFile(path, *documentType_, store().state(), configuration_, std::nullopt, false, fileRead_, seen,
              [this, operation, path, position, then, ownWrite, afterChangeWhileSaving](
                  std::exception_ptr error, const SerializerConfiguration&, const WrittenFile& written) {
                  ownWrite->end();
                  if (error && !afterChangeWhileSaving && writeProblemOf(error) == WriteProblem::changedWhileSaving) {
                      // Another program's version came after the look at the file: it is looked at
                      // again, and asked about as a change seen before the save would be.
                      environment_.shell.logger.info("The file changed on disk as it was being saved");
                      writeInPlace(operation, then, true);
                      return;
                  }
                  if (error) {
                      const std::string description = describeError(error).localizedDescription;
                      environment_.shell.logger.error("Requesting data failed: " + description);
                      // A failing save would fail again at every pause: the autosave shows a failure
                      // only when it differs from the last one shown, by a save or an autosave.
                      const bool repeated = operation == SaveOperation::autosaveInPlace && description == lastSaveError_;
                      lastSaveError_ = description;
                      if (knownFiles())
                          knownFiles()->knowRestoredVersion(this, path);
                      // What another program left in the file as it was written over is told of
                      // by the failure itself: no check asks about it again, yet a save asks
                      // before writing over it.
                      if (knownFiles() && writeProblemOf(error) == WriteProblem::changedWhileOverwriting)
                          if (const std::optional<FileStamp> left = stampOnDisk(path))
                              knownFiles()->knowUnreadVersion(this, path, *left);
                      if (!repeated)
                          showFailure(error, FileOperation::saving, path);
                  } else {
                      fileWasWritten(path, position, written);
                  }
                  if (then)
                      then(!error);
              });
}

void TableDocument::fileWasWritten(const std::filesystem::path& path, UndoManager::Position position,
                                   const WrittenFile& written)
{
    lastSaveError_.clear();
    // The file the bytes went to, as it was once they were written: not whatever the name leads
    // to by now, which may be another program's version, and so a change on disk.
    fileRead_ = written.file;
    if (knownFiles())
        knownFiles()->knowVersionOnDisk(this, path, written.file ? std::optional(written.file->stamp()) : std::nullopt,
                                        written.contentsHash);
    undoManager_.markSavedPosition(position);
    Q_EMIT fileWritten();
}

SaveDestination TableDocument::destinationOf(const ChosenFile& chosen, const std::vector<DocumentType>& types) const
{
    return saveDestination(chosen, types, configuration_.csvDelimiterCharacter);
}

SaveLocationRequest TableDocument::saveLocationRequest(const std::vector<DocumentType>& types,
                                                      std::filesystem::path suggested, std::string title) const
{
    const char delimiter = configuration_.csvDelimiterCharacter;
    return {fileFilters(types), documentType_ ? std::string(documentTypeIdentifier(*documentType_)) : std::string(),
            std::move(suggested), [types, delimiter](const ChosenFile& chosen) {
                return saveDestination(chosen, types, delimiter).path;
            }, std::move(title)};
}

void TableDocument::saveAs(Written then)
{
    if (!admit(Operation::command)) {
        if (then)
            then(false);
        return;
    }
    if (window_)
        window_->commitEditing();
    chooseAndSaveAs(then);
}

void TableDocument::chooseAndSaveAs(const Written& then)
{
    const std::vector<DocumentType> types = documentTypesOf(writableTypes(SaveOperation::saveAs, hasSingleTable()));
    const std::string extension =
        documentType_ ? preferredExtension(*documentType_, configuration_.csvDelimiterCharacter) : "md";
    const std::filesystem::path suggested = fileURL_ ? *fileURL_ : std::filesystem::path(displayName() + "." + extension);
    chooseSaveLocation(saveLocationRequest(types, suggested), [this, then](std::optional<ChosenFile> chosen) {
        if (chosen)
            saveAs(*chosen, then);
        else if (then)
            then(false);
    });
}

void TableDocument::saveAs(const ChosenFile& destination, Written then)
{
    const std::vector<DocumentType> types = documentTypesOf(writableTypes(SaveOperation::saveAs, hasSingleTable()));
    const SaveDestination target = destinationOf(destination, types);
    writeNewFile(target, store().state(), true, std::nullopt, seenUnder(destination, target), then);
}

void TableDocument::exportCopy()
{
    if (!admit(Operation::command))
        return;
    if (window_)
        window_->commitEditing();
    if (!store().state()->selectedTable()) {
        showNothingToExport();
        return;
    }
    // Beside the document's file, under a name of its own: the export holds the selected table
    // alone, and in the document's place it would drop everything else the file holds.
    const std::string stem = std::filesystem::path(displayName()).stem().string();
    const std::string extension =
        preferredExtension(documentType_.value_or(DocumentType::markdown), configuration_.csvDelimiterCharacter);
    const std::filesystem::path suggested =
        fileURL_ ? fileURL_->parent_path() / (stem + " copy." + extension) : std::filesystem::path(stem + "." + extension);
    const SaveLocationRequest request = saveLocationRequest(allDocumentTypes, suggested, localized("export.dialog.title", "Export"));
    chooseSaveLocation(request, [this](std::optional<ChosenFile> chosen) {
        if (chosen)
            exportTo(*chosen);
    });
}

void TableDocument::exportTo(const ChosenFile& chosen)
{
    if (!admit(Operation::command))
        return;
    const auto table = store().state()->selectedTable();
    if (!table) {
        showNothingToExport();
        return;
    }
    const SaveDestination target = destinationOf(chosen, allDocumentTypes);
    if (refuseOwnFile(target.path))
        return;
    // The write replaces what stood under the name as it was chosen, however long the sheet and
    // what waits after it take: a file put there meanwhile is another program's, and stays.
    ChosenFile destination = chosen;
    destination.seen = seenUnder(chosen, target);
    const DocumentType type = target.documentType;
    if (type == DocumentType::csv) {
        writeExport(destination, SerializerRenderOptions::csv());
        return;
    }
    // No sheet shows without a window to show it on.
    if (!windowForSheet())
        return;
    optionSheetShown();
    window_->askForRenderOptions(
        type, table->markdownVariant(),
        [document = QPointer<TableDocument>(this), destination](std::optional<SerializerRenderOptions> options) {
            if (!document)
                return;
            if (!options) {
                // Cancel gives up a close that waited for the sheet, as any Cancel does.
                document->endActivity([document] { document->abandonWaitingClose(); }, Ending::optionSheet);
                return;
            }
            // The write waits for the click that confirmed the sheet to return (the sheet closes
            // in it), and goes with the document; the document is choosing until then. Then
            // what waited for the sheet runs: a close goes on once the file is written.
            QTimer::singleShot(0, document, [document, destination, options = *options] {
                document->endActivity(
                    [document, &destination, &options] {
                        const auto write = [document, destination, options] {
                            document->writeExport(destination, options);
                        };
                        // A file read or written on a worker meanwhile (an autosave), or a question
                        // that came up while the sheet was open, is let finish first.
                        if (document->admit(Operation::confirmedExport, write))
                            write();
                    },
                    Ending::optionSheet);
            });
        });
}

void TableDocument::writeExport(const ChosenFile& destination, const std::optional<SerializerRenderOptions>& renderOptions,
                                Written then)
{
    // The table as it is now, after the sheet.
    const auto table = store().state()->selectedTable();
    if (!table) {
        showNothingToExport();
        if (then)
            then(false);
        return;
    }
    const SaveDestination target = destinationOf(destination, allDocumentTypes);
    if (refuseOwnFile(target.path)) {
        if (then)
            then(false);
        return;
    }
    auto single = std::make_shared<const DocumentState>(Document::singleTable(EditableTable(*table)));
    writeNewFile(target, std::move(single), false, renderOptions, seenUnder(destination, target), then);
}

SeenOnDisk TableDocument::seenUnder(const ChosenFile& chosen, const SaveDestination& target)
{
    return chosen.seen ? *chosen.seen : seenOnDisk(target.path);
}

void TableDocument::showNothingToExport() { askUser(nothingToExportAlert(), {}); }

bool TableDocument::isOwnFile(const std::filesystem::path& path) const
{
    if (!fileURL_)
        return false;
    // The same file under another name (a link, another spelling), or the name of a file that
    // is gone meanwhile.
    std::error_code error;
    if (std::filesystem::equivalent(path, *fileURL_, error))
        return true;
    std::error_code ownError;
    const std::filesystem::path canonical = std::filesystem::weakly_canonical(path, error);
    const std::filesystem::path own = std::filesystem::weakly_canonical(*fileURL_, ownError);
    return !error && !ownError && canonical == own;
}

bool TableDocument::refuseOwnFile(const std::filesystem::path& path)
{
    if (!isOwnFile(path))
        return false;
    environment_.shell.logger.info("Not exporting over the document's own file " + path.string());
    askUser(exportOverOwnFileAlert(path), {});
    return true;
}

// Writes a file other than the document's own. Text that the document's encoding cannot hold
// is written in UTF-8 instead, which holds any text.
void TableDocument::writeNewFile(const SaveDestination& target, std::shared_ptr<const DocumentState> state, bool adoptFile,
                                 const std::optional<SerializerRenderOptions>& renderOptions, SeenOnDisk seen,
                                 const Written& then)
{
    if (isBusy()) {
        if (then)
            then(false);
        return;
    }
    SerializerConfiguration configuration = configuration_;
    // Delimited text under another name takes the delimiter its name says; saved as itself it
    // keeps its own.
    if (target.documentType == DocumentType::csv && target.path != fileURL_)
        configuration.csvDelimiterCharacter = lowerCaseExtension(target.path) == "tsv" ? '\t' : ',';
    const UndoManager::Position position = positionBeingWritten();
    // Only what the user saw under the name as it was chosen is written over.
    writeFile(target.path, target.documentType, std::move(state), configuration, renderOptions, true, std::nullopt,
              seen,
              [this, target, adoptFile, position, then](std::exception_ptr error, const SerializerConfiguration& used,
                                                        const WrittenFile& written) {
                  if (error) {
                      environment_.shell.logger.error("Writing " + target.path.string() +
                                                      " failed: " + describeError(error).localizedDescription);
                      showFailure(error, adoptFile ? FileOperation::savingAs : FileOperation::exporting, target.path);
                  } else if (adoptFile) {
                      adoptWrittenFile(target, used, position, written);
                  }
                  if (then)
                      then(!error);
              });
}

void TableDocument::adoptWrittenFile(const SaveDestination& target, const SerializerConfiguration& configuration,
                                     UndoManager::Position position, const WrittenFile& written)
{
    configuration_ = configuration;
    if (fileURL_ != target.path)
        openedAs_.reset();
    fileURL_ = target.path;
    if (window_)
        window_->fileChanged();
    fileType_ = std::string(documentTypeIdentifier(target.documentType));
    setDocumentType(target.documentType);
    fileWasWritten(target.path, position, written);
    updateWindowTitle();
    Q_EMIT fileChanged();
}
