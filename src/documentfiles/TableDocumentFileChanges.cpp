#include "documentfiles/TableDocument.h"

#include "documentfiles/KnownFiles.h"
#include "formats/ImportControl.h"
#include "shell/ReportEmailer.h"
#include "utilities/VisibleText.h"

#include <QPointer>
#include <QUrl>

void TableDocument::checkFileOnDisk()
{
    if (!fileURL_ || !knownFiles())
        return;
    // What changes meanwhile is looked at once the activity has ended: a read or a write knows
    // the version on disk then, and a question is answered.
    if (!admit(Operation::fileCheck, [this] { checkFileOnDisk(); }))
        return;
    // Decided by what is known of the file: at once, or once its contents are compared.
    begin(Activity::comparing);
    knownFiles()->checkForChange(this, *fileURL_, [document = QPointer<TableDocument>(this)](const std::optional<FileStamp>& changed) {
        if (!document)
            return;
        document->endActivity([document, &changed] {
            if (changed)
                document->actOnChange(*changed);
        });
    });
}

void TableDocument::actOnChange(const FileStamp& changedStamp)
{
    // Whether there are edits is decided now, when acting on the change.
    if (!isDocumentEdited())
        reloadFromDisk();
    else
        presentReloadSheet(changedStamp);
}

void TableDocument::presentReloadSheet(FileStamp changedStamp)
{
    // Another program's change, seen whenever it came.
    DocumentAlert alert = reloadAlert();
    alert.shownOnItsOwn = true;
    askUser(alert, [this, changedStamp](std::optional<std::size_t> button) {
        const AlertAnswer answer = answerOf(button);
        if (answer == AlertAnswer::firstButton)
            ignoreChangesOnDisk(changedStamp);
        else if (answer == AlertAnswer::secondButton)
            reloadFromDisk();
        else
            leaveChangeUnanswered(changedStamp);
    });
}

// Closed without a choice (Escape): neither ignored nor reloaded. The change was asked about, so
// no check asks about it again, yet it stays another version than the one the window shows, so
// a save asks again before it writes over it. A close or quit waiting for the answer stops, as
// Cancel stops it.
void TableDocument::leaveChangeUnanswered(const FileStamp& askedAbout)
{
    if (knownFiles() && fileURL_)
        knownFiles()->knowUnreadVersion(this, *fileURL_, askedAbout);
    abandonWaitingClose();
}

std::optional<FileStamp> TableDocument::ignoreChangesOnDisk(const FileStamp& askedAbout)
{
    // Every change seen until the answer: the version on disk now, or the one asked about when
    // the file cannot be looked at for the moment.
    const std::optional<FileStamp> now = stampOnDisk(*fileURL_);
    if (knownFiles())
        knownFiles()->knowVersionOnDisk(this, *fileURL_, now ? now : askedAbout);
    return now;
}

// Before writing the file in place: a file changed on disk since it was read or saved is not
// overwritten without asking. Ignoring the change writes; reloading drops the edits instead.
void TableDocument::askBeforeOverwriting(FileStamp changedStamp, SaveOperation operation, const Written& then,
                                         bool afterChangeWhileSaving)
{
    DocumentAlert alert = reloadAlert();
    alert.shownOnItsOwn = operation == SaveOperation::autosaveInPlace;
    askUser(alert,
            [this, changedStamp, operation, then, afterChangeWhileSaving](std::optional<std::size_t> button) {
                const AlertAnswer answer = answerOf(button);
                if (answer == AlertAnswer::firstButton) {
                    // What is there as the user answers is what the user chose to write over.
                    writeInPlaceNow(operation, then, SeenOnDisk{ignoreChangesOnDisk(changedStamp)},
                                    afterChangeWhileSaving);
                    return;
                }
                if (answer == AlertAnswer::secondButton)
                    reloadFromDisk();
                // Closed without a choice: nothing is written or read.
                else
                    leaveChangeUnanswered(changedStamp);
                if (then)
                    then(false);
            });
}

void TableDocument::reloadFromDisk()
{
    if (!fileURL_ || !admit(Operation::command))
        return;
    cancelFieldEditing();
    std::string typeName = fileType_;
    if (typeName.empty())
        typeName = documentType_ ? std::string(documentTypeIdentifier(*documentType_)) : "net.daringfireball.markdown";
    const std::optional<FileStamp> stamp = stampOnDisk(*fileURL_);
    const auto ended = [this, stamp](ReadEnd end) {
        if (end == ReadEnd::succeeded) {
            if (window_)
                window_->showNotification(UserNotification::fileUpdated(*this));
            return;
        }
        // Shown by the read; the document keeps its contents, and this version of the file
        // is not asked about again. It was never shown, though: a save over it asks first.
        if (stamp && knownFiles())
            knownFiles()->knowUnreadVersion(this, *fileURL_, *stamp);
    };
    if (stamp && stamp->size >= environment_.backgroundReadBytes) {
        readInBackground(*fileURL_, typeName, ended);
        return;
    }
    try {
        read(*fileURL_, typeName);
    } catch (...) {
        ended(ReadEnd::failed);
        return;
    }
    ended(ReadEnd::succeeded);
}

void TableDocument::openFileWithDefaultEditor()
{
    if (!admit(Operation::command))
        return;
    const auto openWhenSaved = [this](bool saved) {
        if (saved)
            openExternally(*fileURL_);
    };
    if (!fileURL_) {
        askUser(notSavedAlert(), [this, openWhenSaved](std::optional<std::size_t> button) {
            if (answerOf(button) == AlertAnswer::firstButton)
                saveAs(openWhenSaved);
        });
        return;
    }
    if (isDocumentEdited()) {
        askUser(unsavedChangesAlert(), [this, openWhenSaved, path = *fileURL_](std::optional<std::size_t> button) {
            switch (answerOf(button)) {
            case AlertAnswer::firstButton:
                save(openWhenSaved);
                return;
            case AlertAnswer::secondButton:
                openExternally(path);
                return;
            case AlertAnswer::none:
                return;
            }
        });
        return;
    }
    openExternally(*fileURL_);
}

void TableDocument::openExternally(const std::filesystem::path& path)
{
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(path.string())).toEncoded().toStdString();
    if (!environment_.urls.openURL(url))
        showError(std::make_exception_ptr(std::runtime_error(
            "The file \u201C" + visibletext::shownFileName(path) + "\u201D couldn\u2019t be opened in another program.")));
}
