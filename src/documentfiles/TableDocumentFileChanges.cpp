#include "documentfiles/TableDocument.h"

#include "formats/ImportControl.h"
#include "shell/ReportEmailer.h"

#include <QTimer>
#include <QUrl>

void TableDocument::checkFileOnDisk()
{
    // One question at a time; what changes meanwhile is looked at once it is answered.
    if (!fileURL_ || busy_ || askingAboutChange_)
        return;
    const std::optional<FileStamp> stamp = FileStamp::of(*fileURL_);
    // A file that is gone or cannot be looked at for the moment is no change to read.
    if (!stamp || stamp == knownStamp_)
        return;
    // Whether there are edits is decided now, when acting on the change.
    if (!isDocumentEdited())
        reloadFromDisk();
    else
        presentReloadSheet(*stamp);
}

void TableDocument::presentReloadSheet(FileStamp changedStamp)
{
    askingAboutChange_ = true;
    const AlertAnswer answer = answerOf(environment_.asks.ask(reloadAlert(), windowForSheet()));
    askingAboutChange_ = false;
    if (answer == AlertAnswer::firstButton)
        // The version that was asked about, not whatever is on disk by now.
        knownStamp_ = changedStamp;
    else if (answer == AlertAnswer::secondButton)
        reloadFromDisk();
    // A newer change made while the question was up asks again.
    QTimer::singleShot(0, this, [this] { checkFileOnDisk(); });
}

// Before writing the file in place: a file changed on disk since it was read or saved is not
// overwritten without asking.
bool TableDocument::confirmDiskUnchanged()
{
    const std::optional<FileStamp> stamp = FileStamp::of(*fileURL_);
    if (!stamp || !knownStamp_ || stamp == knownStamp_)
        return true;
    if (askingAboutChange_)
        return false;
    askingAboutChange_ = true;
    const AlertAnswer answer = answerOf(environment_.asks.ask(reloadAlert(), windowForSheet()));
    askingAboutChange_ = false;
    if (answer == AlertAnswer::firstButton) {
        knownStamp_ = stamp;
        return true;
    }
    if (answer == AlertAnswer::secondButton)
        reloadFromDisk();
    return false;
}

void TableDocument::reloadFromDisk()
{
    if (!fileURL_ || busy_)
        return;
    cancelFieldEditing();
    std::string typeName = fileType_;
    if (typeName.empty())
        typeName = documentType_ ? std::string(documentTypeIdentifier(*documentType_)) : "net.daringfireball.markdown";
    const std::optional<FileStamp> stamp = FileStamp::of(*fileURL_);
    const auto ended = [this, stamp](ReadEnd end) {
        if (end == ReadEnd::succeeded) {
            if (showUserNotification_)
                showUserNotification_->show(UserNotification::fileUpdated(*this));
            return;
        }
        // Shown by the read; the document keeps its contents, and this version of the file
        // is not asked about again.
        knownStamp_ = stamp;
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
    if (busy_)
        return;
    if (!fileURL_) {
        if (answerOf(environment_.asks.ask(notSavedAlert(), windowForSheet())) == AlertAnswer::firstButton && saveAs())
            openExternally(*fileURL_);
        return;
    }
    if (isDocumentEdited()) {
        const std::filesystem::path path = *fileURL_;
        switch (answerOf(environment_.asks.ask(unsavedChangesAlert(), windowForSheet()))) {
        case AlertAnswer::firstButton:
            if (save())
                openExternally(*fileURL_);
            return;
        case AlertAnswer::secondButton:
            openExternally(path);
            return;
        case AlertAnswer::none:
            return;
        }
    }
    openExternally(*fileURL_);
}

void TableDocument::openExternally(const std::filesystem::path& path)
{
    const std::string url = QUrl::fromLocalFile(QString::fromStdString(path.string())).toEncoded().toStdString();
    if (!environment_.urls.openURL(url))
        showError(std::make_exception_ptr(std::runtime_error(
            "The file \u201C" + path.filename().string() + "\u201D couldn\u2019t be opened in another program.")));
}
