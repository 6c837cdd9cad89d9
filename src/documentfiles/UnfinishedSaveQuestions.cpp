#include "documentfiles/UnfinishedSaveQuestions.h"

#include "documentfiles/AsksUser.h"
#include "documentfiles/BackgroundWork.h"
#include "documentfiles/FileFailures.h"
#include "documents/FileError.h"
#include "files/restore/CopyRestore.h"
#include "files/saves/InPlaceSaves.h"
#include "files/writing/FileWriting.h"
#include "files/writing/WriteFailures.h"
#include "shell/ErrorHandler.h"

#include <QEventLoopLocker>
#include <QPointer>
#include <QWidget>

#include <utility>

// A question up, or its answer under way, and the opens that wait for it.
struct UnfinishedSaveQuestions::Asked {
    std::vector<Then> waiting;
    std::unique_ptr<BackgroundWork> restoring;
    // The question may be the only window: once it has closed, while its answer is carried out (the
    // copy put back on a worker), no window may show until the file's own does. The program runs on
    // meanwhile; once this goes it ends if no window is left, as when its last window closes.
    std::unique_ptr<QEventLoopLocker> keepsRunning = std::make_unique<QEventLoopLocker>();
};

UnfinishedSaveQuestions::UnfinishedSaveQuestions(std::filesystem::path recordsFolder, AsksUser& asks,
                                                 HandlesError& errors,
                                                 std::function<void(const std::filesystem::path&)> openCopy)
    : recordsFolder_(std::move(recordsFolder)), asks_(asks), errors_(errors), openCopy_(std::move(openCopy))
{
}

UnfinishedSaveQuestions::~UnfinishedSaveQuestions() = default;

bool UnfinishedSaveQuestions::isAsked(const InPlaceSave& save) const { return asked_.contains(save.record); }

bool UnfinishedSaveQuestions::askBeforeOpening(const std::filesystem::path& file, QWidget* window, Then then)
{
    std::optional<InPlaceSave> save = unfinishedSaveOf(recordsFolder_, file);
    if (!save)
        return false;
    if (const auto asked = asked_.find(save->record); asked != asked_.end()) {
        asked->second.waiting.push_back(std::move(then));
        return true;
    }
    return decide(*save, file, window, std::move(then));
}

bool UnfinishedSaveQuestions::decide(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window,
                                     Then then)
{
    const UnfinishedSaveCase found = unfinishedSaveCase(save);
    // A save that failed for another program's change told of it as it failed, and of where its
    // copy was: no copy is offered back, and one gone since is not told of again.
    if (found == UnfinishedSaveCase::ended || (save.failedForAChange && found == UnfinishedSaveCase::copyGone)) {
        forgetSave(save);
        return false;
    }
    asked_[save.record].waiting.push_back(std::move(then));
    if (save.failedForAChange) {
        const std::filesystem::path copy = keepCopy(save);
        tellCopyKept(save.record, copyOfFailedSaveKeptAlert(file, copy), copy, window,
                     found == UnfinishedSaveCase::fileGone ? Next::leave : Next::open);
        return true;
    }
    tell(save, found, file, window);
    return true;
}

void UnfinishedSaveQuestions::tell(const InPlaceSave& save, UnfinishedSaveCase found, const std::filesystem::path& file,
                                   QWidget* window, std::exception_ptr restoreFailure)
{
    switch (found) {
    case UnfinishedSaveCase::ended:
        // Written whole since the question (by another program): nothing is left to restore.
        forgetSave(save);
        end(save.record, Next::open);
        return;
    case UnfinishedSaveCase::copyGone:
        sayCopyGone(save, file, window);
        return;
    case UnfinishedSaveCase::fileGone: {
        const std::filesystem::path copy = keepCopy(save);
        tellCopyKept(save.record,
                     restoreFailure && writeProblemOf(restoreFailure) == WriteProblem::changedWhileOverwriting
                         ? restoreOverwrittenAlert(file, copy)
                         : removedSinceSaveAlert(file, copy),
                     copy, window, Next::leave);
        return;
    }
    case UnfinishedSaveCase::replaced: {
        // The file under the name stays: the copy is kept aside, before the question or after it.
        const std::filesystem::path copy = keepCopy(save);
        tellCopyKept(save.record,
                     restoreFailure ? restoreFailureAlert(restoreFailure, file, copy)
                                    : replacedSinceSaveAlert(file, copy),
                     copy, window);
        return;
    }
    case UnfinishedSaveCase::unreadable:
        // The record and the copy stay: the question comes at the next open that can read the
        // file. This one cannot, and would only say so again.
        asks_.ask(unreadableSinceSaveAlert(file), window,
                  [this, record = save.record](std::optional<std::size_t>) { end(record, Next::leave); });
        return;
    case UnfinishedSaveCase::unfinished:
        if (restoreFailure)
            sayWhyNotRestored(save, file, window, restoreFailure);
        else
            askToRestore(save, file, window);
        return;
    }
}

void UnfinishedSaveQuestions::askToRestore(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window)
{
    asks_.ask(unfinishedSaveAlert(file, keptCopiesFolder(save.record.parent_path())), window,
              [this, save, file, window = QPointer<QWidget>(window)](std::optional<std::size_t> button) {
                  switch (answerOf(button)) {
                  case AlertAnswer::firstButton:
                      restore(save, file, window.data());
                      return;
                  case AlertAnswer::secondButton:
                      // The file may hold parts of two versions: the copy is the only whole one left.
                      keepCopy(save);
                      // Asked once, even where the copy could not be moved out of its save.
                      end(save.record, Next::open);
                      return;
                  case AlertAnswer::none:
                      break;
                  }
                  end(save.record, Next::askAgain);
              });
}

void UnfinishedSaveQuestions::sayCopyGone(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window)
{
    asks_.ask(copyGoneSinceSaveAlert(file), window, [this, save](std::optional<std::size_t>) {
        // Nothing is left to restore or keep: the record goes, so that this is told once.
        forgetSave(save);
        end(save.record, Next::open);
    });
}

void UnfinishedSaveQuestions::keepUnreadRecordsAside()
{
    for (const UnreadRecord& kept : ::keepUnreadRecordsAside(recordsFolder_))
        asks_.ask(unreadSaveRecordAlert(kept.record, !kept.copy.empty()), nullptr, {});
}

void UnfinishedSaveQuestions::restore(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window)
{
    Asked& asked = asked_.at(save.record);
    asked.restoring = std::make_unique<BackgroundWork>();
    asked.restoring->start([save](WorkProgress&, std::stop_token) {
                               try {
                                   restoreOldContents(save);
                               } catch (const FileWriteError&) {
                                   throw FileError::writeFailure(std::current_exception());
                               }
                           },
                           [this, save, file, window = QPointer<QWidget>(window)](std::exception_ptr error) {
                               if (!error) {
                                   end(save.record, Next::askAgain);
                                   return;
                               }
                               // What stands now, as before the question, says what becomes of the save.
                               tell(save, unfinishedSaveCase(save), file, window.data(), error);
                           });
}

void UnfinishedSaveQuestions::sayWhyNotRestored(const InPlaceSave& save, const std::filesystem::path& file,
                                                QWidget* window, const std::exception_ptr& error)
{
    // A failure the user can act on (a full disk) says why, as a save's does; the copy and the
    // record stay, and the question comes again.
    if (const std::optional<DocumentAlert> alert = fileFailureAlert(error, FileOperation::restoring, file)) {
        asks_.ask(*alert, window,
                  [this, record = save.record](std::optional<std::size_t>) { end(record, Next::askAgain); });
        return;
    }
    errors_.logError(error);
    end(save.record, Next::askAgain);
}

DocumentAlert UnfinishedSaveQuestions::restoreFailureAlert(const std::exception_ptr& error,
                                                           const std::filesystem::path& file,
                                                           const std::filesystem::path& copy)
{
    switch (writeProblemOf(error).value_or(WriteProblem::other)) {
    case WriteProblem::changedWhileSaving:
        // Another file under the name, found before a byte was written.
        return restoreRefusedAlert(file, copy);
    case WriteProblem::changedWhileOverwriting: return restoreOverwrittenAlert(file, copy);
    default: break;
    }
    const std::optional<std::string> reason = writeProblemDescription(error);
    if (!reason)
        errors_.logError(error);
    return restoreFailedAlert(file, reason.value_or(std::string()), copy);
}

void UnfinishedSaveQuestions::tellCopyKept(const std::filesystem::path& record, const DocumentAlert& alert,
                                           const std::filesystem::path& copy, QWidget* window, Next next)
{
    asks_.ask(alert, window, [this, record, copy, next](std::optional<std::size_t> button) {
        // Told once, even where the copy could not be moved out of its save.
        end(record, next);
        if (answerOf(button) == AlertAnswer::secondButton)
            openCopy_(copy);
    });
}

void UnfinishedSaveQuestions::end(const std::filesystem::path& record, Next next)
{
    auto ended = asked_.extract(record);
    if (ended.empty())
        return;
    // Ended inside its own continuation: it goes once that has returned.
    if (ended.mapped().restoring)
        ended.mapped().restoring.release()->deleteLater();
    // The opens first: the program is let go of (as `ended` goes) once the file's window shows.
    for (const Then& then : ended.mapped().waiting)
        then(next);
}
