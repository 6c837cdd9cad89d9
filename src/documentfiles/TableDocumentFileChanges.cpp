#include "documentfiles/TableDocument.h"

#include "formats/ImportControl.h"
#include "shell/ReportEmailer.h"
#include "utilities/VisibleText.h"

#include <QFutureWatcher>
#include <QUrl>
#include <QtConcurrent/QtConcurrentRun>

namespace {

bool sameContents(const std::optional<std::uint64_t>& hash, const std::optional<std::uint64_t>& knownHash)
{
    return hash && hash == knownHash;
}

} // namespace

void TableDocument::checkFileOnDisk()
{
    if (!fileURL_ || comparison_)
        return;
    // One question at a time; what changes meanwhile is looked at once it is answered.
    if (activity_ == Activity::askingAboutChange || activity_ == Activity::askingToClose) {
        waiting_.fileCheck = true;
        return;
    }
    // A read or a write knows the version on disk once it has ended.
    if (!isIdle())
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
    comparison_ = std::make_unique<QFutureWatcher<bool>>();
    connect(comparison_.get(), &QFutureWatcherBase::finished, this,
            [this, changedStamp, comparedWith = knownStamp_, path = *fileURL_] {
                const bool sameAsKnown = comparison_->result();
                // Let go of it once its signal has returned.
                comparison_.release()->deleteLater();
                // Only while nothing moved on meanwhile - the file, the version known, a read,
                // a save or a question - does the answer still hold; otherwise the check starts over.
                const bool holds = isIdle() && fileURL_ == path && knownStamp_ == comparedWith &&
                                   FileStamp::of(path) == changedStamp;
                if (!holds) {
                    checkFileOnDisk();
                    return;
                }
                if (sameAsKnown)
                    knownStamp_ = changedStamp;
                else
                    actOnChange(changedStamp);
            });
    comparison_->setFuture(QtConcurrent::run([path = *fileURL_, known = *knownContentsHash_] {
        return sameContents(contentsHashOf(path), known.result());
    }));
}

bool TableDocument::changedOnDisk(const FileStamp& stamp)
{
    if (!knownStamp_ || stamp == *knownStamp_)
        return false;
    if (stamp.differsOnlyInStatusFrom(*knownStamp_) && knownContentsHash_ &&
        sameContents(contentsHashOf(*fileURL_), knownContentsHash_->result())) {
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
    activity_ = Activity::askingAboutChange;
    askUser(reloadAlert(), [this, changedStamp](std::optional<std::size_t> button) {
        becomeIdle();
        const AlertAnswer answer = answerOf(button);
        if (answer == AlertAnswer::firstButton)
            // The version that was asked about, not whatever is on disk by now.
            knowVersionOnDisk(*fileURL_, changedStamp);
        else if (answer == AlertAnswer::secondButton)
            reloadFromDisk();
        // A newer change made while the question was up asks again, once this answer is done.
        waiting_.fileCheck = true;
    });
}

// Before writing the file in place: a file changed on disk since it was read or saved is not
// overwritten without asking. Ignoring the change writes; reloading drops the edits instead.
void TableDocument::askBeforeOverwriting(FileStamp changedStamp, SaveOperation operation, const Written& then)
{
    activity_ = Activity::askingAboutChange;
    askUser(reloadAlert(), [this, changedStamp, operation, then](std::optional<std::size_t> button) {
        becomeIdle();
        const AlertAnswer answer = answerOf(button);
        if (answer == AlertAnswer::firstButton) {
            knowVersionOnDisk(*fileURL_, changedStamp);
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
    if (!fileURL_ || !isIdle())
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
    if (!isIdle())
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
