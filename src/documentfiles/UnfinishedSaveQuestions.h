#pragma once

#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class AsksUser;
class BackgroundWork;
class HandlesError;
class QWidget;
struct DocumentAlert;
struct InPlaceSave;
enum class UnfinishedSaveCase;

// The questions about saves that rewrote a file over itself and never ended (see InPlaceSave),
// asked before the file opens. One question per record, whoever opens the file meanwhile (the
// start, a later start handing it over, the Open dialog, under any of its names): every open that
// comes while it is up, or while its answer is carried out, waits for that answer. The copy is put
// back on a worker, so that no window stalls while it is written. Main thread only.
class UnfinishedSaveQuestions {
public:
    // What an open does once the question is answered: look again (the save may still be
    // unfinished: the question was closed without an answer, or the copy could not be put back),
    // open the file as it is, or nothing (no file stands under its name any more, or it cannot be
    // read: the question said so).
    enum class Next { askAgain, open, leave };
    using Then = std::function<void(Next)>;

    // The saves are those recorded in `recordsFolder`; `openCopy` opens a copy kept aside, as the
    // user asked.
    UnfinishedSaveQuestions(std::filesystem::path recordsFolder, AsksUser& asks, HandlesError& errors,
                            std::function<void(const std::filesystem::path&)> openCopy);
    ~UnfinishedSaveQuestions();

    // The unfinished save of the file, if there is one, decided as `decide` does; false, without
    // asking, when there is nothing to ask; true also when its question is up already, the open
    // then waiting for it too.
    bool askBeforeOpening(const std::filesystem::path& file, QWidget* window, Then then);
    // Decides what becomes of a save that never ended (see UnfinishedSaveCase), the one place that
    // does, for the start, for each open of a file and after a restore that failed: an ended save
    // is forgotten (false: nothing to ask); the user is asked whether to restore the copy into a
    // file the save left unfinished; a copy whose file is gone or was replaced since is kept
    // aside, and the user told where; a copy gone since is told of, and the save forgotten; a file
    // that cannot be read is told of, and the save kept to be asked about once it can be. The copy
    // of a save that failed (and said so) for another program's change is kept aside whatever the
    // file holds, and the user told where; one gone since is forgotten untold. Each is told once,
    // on the window (null: on none), naming the file as `file`; `then` runs once that is answered.
    bool decide(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window, Then then);
    // Keeps aside the records that do not read, each with a word to the user. At start.
    void keepUnreadRecordsAside();
    // Whether the save's question is up, or its answer under way.
    bool isAsked(const InPlaceSave& save) const;

private:
    struct Asked;

    // Tells the user what the case calls for, the save's question being up (see decide); after a
    // restore that failed (`restoreFailure`), what stands then calls for it.
    void tell(const InPlaceSave& save, UnfinishedSaveCase found, const std::filesystem::path& file, QWidget* window,
              std::exception_ptr restoreFailure = nullptr);
    // Says why the copy could not be put back where the user can act on it; the question comes again.
    void sayWhyNotRestored(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window,
                           const std::exception_ptr& error);
    // What a restore that failed says once the file under the name is no longer one the copy may go
    // back into, the copy kept aside at `copy`: why it failed. A failure nobody can act on goes to the
    // error alert as well.
    DocumentAlert restoreFailureAlert(const std::exception_ptr& error, const std::filesystem::path& file,
                                      const std::filesystem::path& copy);
    // Puts the copy back on a worker; the question ends once that is done, or once the user has
    // been told why it was not (on the window, where it is still there).
    void restore(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window);
    // Says the save's copy is gone; forgets the save once that is answered.
    void sayCopyGone(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window);
    // Asks whether to restore the copy into the file the save left unfinished.
    void askToRestore(const InPlaceSave& save, const std::filesystem::path& file, QWidget* window);
    // Says where the save's copy is kept (`alert`); "Open Copy" opens it. The opens waiting go on
    // (`next`) once it is answered.
    void tellCopyKept(const std::filesystem::path& record, const DocumentAlert& alert, const std::filesystem::path& copy,
                      QWidget* window, Next next = Next::open);
    // Runs what waited for the record's question.
    void end(const std::filesystem::path& record, Next next);

    std::filesystem::path recordsFolder_;
    AsksUser& asks_;
    HandlesError& errors_;
    std::function<void(const std::filesystem::path&)> openCopy_;
    // By the record's path.
    std::map<std::filesystem::path, Asked> asked_;
};
