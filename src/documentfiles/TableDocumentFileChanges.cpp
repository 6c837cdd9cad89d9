#include "documentfiles/TableDocument.h"

#include "documentfiles/BackgroundWork.h"
#include "formats/ImportControl.h"
#include "shell/ReportEmailer.h"
#include "utilities/VisibleText.h"

#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

bool sameContents(const std::optional<std::uint64_t>& hash, const std::optional<std::uint64_t>& knownHash)
{
    return hash && hash == knownHash;
}

// For a change of the file's status alone (its time and size as known): its contents changed
// only where they read otherwise. A file that cannot be read now (its permissions taken away)
// gives no sign of other contents.
bool contentsUnchanged(const std::optional<std::uint64_t>& hash, const std::optional<std::uint64_t>& knownHash)
{
    return !hash || hash == knownHash;
}

} // namespace

void TableDocument::checkFileOnDisk()
{
    if (!fileURL_)
        return;
    // What changes meanwhile is looked at once the activity has ended: a read or a write knows
    // the version on disk then, and a question is answered.
    if (!admit(Operation::fileCheck, [this] { checkFileOnDisk(); }))
        return;
    const std::optional<FileStamp> stamp = FileStamp::of(*fileURL_);
    // A file that is gone or cannot be looked at for the moment is no change to read.
    if (!stamp || (knownStamp_ && *stamp == *knownStamp_))
        return;
    if (knownStamp_ && stamp->differsOnlyInStatusFrom(*knownStamp_) && knownContentsHash_) {
        compareContentsInBackground(*stamp);
        return;
    }
    actOnChange(*stamp);
}

void TableDocument::actOnChange(const FileStamp& changedStamp)
{
    // Whether there are edits is decided now, when acting on the change.
    if (!isDocumentEdited())
        reloadFromDisk();
    else
        presentReloadSheet(changedStamp);
}

void TableDocument::compareContentsInBackground(const FileStamp& changedStamp)
{
    auto sameAsKnown = std::make_shared<bool>(false);
    work_ = std::make_unique<BackgroundWork>();
    activity_ = Activity::comparing;
    work_->start(
        [sameAsKnown, path = *fileURL_, known = *knownContentsHash_](WorkProgress&, std::stop_token) {
            *sameAsKnown = contentsUnchanged(contentsHashOf(path), known.result());
        },
        [this, sameAsKnown, changedStamp, path = *fileURL_](std::exception_ptr) {
            work_->close();
            work_.release()->deleteLater();
            becomeIdle();
            // Only while the file still has the stamp compared does the answer hold; otherwise
            // the check starts over.
            if (FileStamp::of(path) != changedStamp)
                checkFileOnDisk();
            else if (*sameAsKnown)
                knownStamp_ = changedStamp;
            else
                actOnChange(changedStamp);
            runWaiting();
        });
}

bool TableDocument::changedOnDisk(const FileStamp& stamp)
{
    if (!knownStamp_ || stamp == *knownStamp_)
        return false;
    if (stamp.differsOnlyInStatusFrom(*knownStamp_) && knownContentsHash_ &&
        contentsUnchanged(contentsHashOf(*fileURL_), knownContentsHash_->result())) {
        knownStamp_ = stamp;
        return false;
    }
    return true;
}

void TableDocument::knowVersionOnDisk(const std::filesystem::path& path, std::optional<FileStamp> stamp)
{
    knownStamp_ = std::move(stamp);
    knownContentsHash_ = QtConcurrent::run([path] { return contentsHashOf(path); });
}

void TableDocument::knowVersionOnDisk(std::optional<FileStamp> stamp, std::optional<std::uint64_t> contentsHash)
{
    knownStamp_ = std::move(stamp);
    knownContentsHash_ = QtFuture::makeReadyFuture(contentsHash);
}

void TableDocument::knowRestoredVersion(const std::filesystem::path& path)
{
    const std::optional<FileStamp> stamp = FileStamp::of(path);
    if (stamp && knownStamp_ && *stamp != *knownStamp_ && knownContentsHash_ && sameContents(contentsHashOf(path), knownContentsHash_->result()))
        knownStamp_ = stamp;
}

void TableDocument::presentReloadSheet(FileStamp changedStamp)
{
    askUser(reloadAlert(), [this, changedStamp](std::optional<std::size_t> button) {
        const AlertAnswer answer = answerOf(button);
        if (answer == AlertAnswer::firstButton)
            ignoreChangesOnDisk(changedStamp);
        else if (answer == AlertAnswer::secondButton)
            reloadFromDisk();
    });
}

void TableDocument::ignoreChangesOnDisk(const FileStamp& askedAbout)
{
    // Every change seen until the answer: the version on disk now, or the one asked about when
    // the file cannot be looked at for the moment.
    const std::optional<FileStamp> now = FileStamp::of(*fileURL_);
    knowVersionOnDisk(*fileURL_, now ? now : askedAbout);
}

// Before writing the file in place: a file changed on disk since it was read or saved is not
// overwritten without asking. Ignoring the change writes; reloading drops the edits instead.
void TableDocument::askBeforeOverwriting(FileStamp changedStamp, SaveOperation operation, const Written& then)
{
    askUser(reloadAlert(), [this, changedStamp, operation, then](std::optional<std::size_t> button) {
        const AlertAnswer answer = answerOf(button);
        if (answer == AlertAnswer::firstButton) {
            ignoreChangesOnDisk(changedStamp);
            writeInPlaceNow(operation, then);
            return;
        }
        if (answer == AlertAnswer::secondButton)
            reloadFromDisk();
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
    const std::optional<FileStamp> stamp = FileStamp::of(*fileURL_);
    const auto ended = [this, stamp](ReadEnd end) {
        if (end == ReadEnd::succeeded) {
            if (window_)
                window_->showNotification(UserNotification::fileUpdated(*this));
            return;
        }
        // Shown by the read; the document keeps its contents, and this version of the file
        // is not asked about again.
        if (stamp)
            knowVersionOnDisk(*fileURL_, stamp);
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
