#pragma once

#include "documentfiles/AsksUser.h"
#include "documentfiles/DocumentEnvironment.h"
#include "documentfiles/DocumentTypeRules.h"
#include "documentfiles/DocumentWindow.h"
#include "documentfiles/FileFailures.h"
#include "documentfiles/FileOnDisk.h"
#include "documents/DocumentType.h"
#include "documents/ImportedDocument.h"
#include "documents/SerializerConfiguration.h"
#include "documents/SerializerRenderOptions.h"
#include "files/writing/FileWriting.h"
#include "formats/ImportOptions.h"
#include "interaction/RequestedSelection.h"
#include "shell/UserNotification.h"
#include "state/DocumentStore.h"

#include <QObject>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class BackgroundWork;
class KnownFiles;
class QTimer;
class QWidget;

// The document of one open file (or of a new one without a file yet): its undo history and
// store, the type, encoding, delimiter and line ends its file is written with, its window (made
// by whoever shows the document, and known to it only as a DocumentWindow), and everything
// between it and the disk - reading, saving and exporting, watching the file for changes made
// elsewhere, opening it in another program. Main thread only: long reads and saves run on other
// threads while the event loop goes on, and their results are taken in on the main thread once
// they have ended.
class TableDocument : public QObject, public DocumentInformation {
    Q_OBJECT

public:
    explicit TableDocument(DocumentEnvironment environment, QObject* parent = nullptr);
    ~TableDocument() override;

    // Made on first use, with the document's own undo manager.
    DocumentStore& store();
    UndoManager& undoManager() { return undoManager_; }

    // One table, or none; false for a Markdown document of two tables or more.
    bool hasSingleTable();
    const std::optional<DocumentType>& documentType() const { return documentType_; }
    void setDocumentType(std::optional<DocumentType> type);
    const SerializerConfiguration& configuration() const { return configuration_; }
    const std::optional<std::filesystem::path>& fileURL() const { return fileURL_; }
    // The file a read in progress is reading (it becomes the file once the read succeeds).
    const std::optional<std::filesystem::path>& fileBeingRead() const { return fileBeingRead_; }
    const std::string& fileType() const { return fileType_; }
    bool isLoadingInitially() const { return isLoadingInitially_; }
    bool isDocumentEdited() const { return !undoManager_.isAtSavedPosition(); }

    // What the document is doing with its file: one thing at a time. While it reads or writes
    // on a worker, lets the grid catch up with what it read, compares the file's contents with
    // the version known, or has a question or an alert up, no other read, write or question
    // about the file starts; what may wait for it waits in one queue, in the order it was
    // asked, and runs once its turn has come. Closing after a dialog: a close waits for the
    // answer to a dialog up on the window that is no activity of the document (the Open dialog, a
    // copy command's sheet, a question about another file, the resize dialog - see
    // DialogsOnWindow), brought forward: it goes on once that is answered, and a Cancel gives it
    // up. Closing: the window is closing as the document decided (the user's answer, or the save
    // it asked for, let it go), and its close is not asked about again. While an export's option
    // sheet is up (choosing options, until its write has started) only a close waits: the file is
    // read, written, checked and asked about as when idle, over the sheet, and the document comes
    // back to choosing once that has ended.
    enum class Activity {
        idle, reading, catchingUp, writing, comparing, asking, askingToClose, closingAfterDialog, closing, choosingOptions
    };
    // What may be asked of the document meanwhile. A command is the user's save, save as,
    // export, reload or opening in another program; an alert is any question or alert of the
    // document; a confirmed export is the write after its option sheet.
    enum class Operation { command, autosave, close, fileCheck, alert, confirmedExport, selection };
    // runs: now. interrupts: the activity is given up (a read cancelled, a comparison set
    // aside to start over) and the operation runs once it has ended - at once for a comparison.
    // waits: in the queue. refused: not done, and the caller hears so. dropped: not done; what
    // the activity ends with makes it needless.
    enum class Treatment { runs, interrupts, waits, refused, dropped };
    // The one rule (in the order of the enumerations):
    //                     reading     catchingUp  writing   comparing   asking     askingToClose  closingAfterDialog  closing  choosingOptions
    //   command           refused     refused     refused   interrupts  refused    refused        refused             refused  runs
    //   autosave          dropped     dropped     waits     interrupts  waits      waits          waits               waits    runs
    //   close             interrupts  interrupts  waits     interrupts  waits      dropped        dropped             runs     waits
    //   fileCheck         waits       waits       waits     dropped     waits      waits          waits               waits    runs
    //   alert             waits       waits       waits     interrupts  waits      waits          waits               waits    runs
    //   confirmedExport   waits       waits       waits     interrupts  waits      waits          waits               waits    runs
    //   selection         waits       runs        runs      runs        runs       runs           waits               runs     runs
    // Every operation runs while the document is idle. A close waiting for a question, an option
    // sheet or a dialog brings the window forward, with it; a Cancel in it (a save dialog or a
    // sheet cancelled) gives the close up. A close that runs closes after any dialog up on the
    // window first. Escape typed into any dialog on the window gives up a close that waits. A
    // confirmed export goes ahead of a close that waits: the close waited for the sheet, and so
    // for its write. What waits while the window closes goes with it, or runs should the window
    // stay after all. Besides the rule, a selection waits while a modal dialog is up on the
    // window, whatever the activity: the dialog acts on what was shown when it was opened (the
    // resize dialog on its table, a copy sheet on the table it copies).
    static Treatment treatment(Operation operation, Activity activity);
    Activity activity() const { return activity_; }
    // Busy reading or saving on another thread.
    bool isBusy() const { return activity_ == Activity::reading || activity_ == Activity::writing; }
    // Reading in the background, or waiting for the window to show what was read.
    bool isReading() const { return activity_ == Activity::reading || activity_ == Activity::catchingUp; }
    // A close waits for the document: what it waits for (a question, a dialog, an option
    // sheet, a progress dialog) is brought forward again.
    void showWhatCloseWaitsFor();
    // Escape typed into a dialog up on the window, or the file asked for again (a later start, a
    // URL): a close that waits gives up, as a Cancel gives it up. The close's own question is
    // left to its answer (it takes Escape as its Cancel).
    void giveUpWaitingClose();
    // A dialog on the window has gone: what waited for it (a selection) goes on.
    void dialogGone() { runWaiting(); }

    // The file's name (of the file being opened, while it is read), or the untitled name the
    // controller gave. A file opened through a symbolic link is named as the user opened it.
    std::string displayName() const override;
    // The name the user opened the file by, where it leads on to the file read (a link).
    void nameAsOpened(std::filesystem::path opened) { openedAs_ = std::move(opened); }
    void setUntitledName(std::string name);

    // Reading. `read` resolves the type from the type name alone, reads the file and replaces
    // the document; the first read cannot be undone, later ones can. Errors are logged and
    // shown, then thrown on.
    void read(const std::filesystem::path& url, const std::string& typeName);
    // The same for a large file: read on a worker thread behind a progress dialog with Cancel,
    // returning at once; `ended` hears how it ended, on a later turn. A file being opened is
    // shown with the dialog still up until the grid has caught up with it, and Cancel then
    // gives the open up too. A cancelled read shows nothing.
    enum class ReadEnd { succeeded, failed, cancelled };
    // `makeWindow`, for a document opened without a window yet, hands it one once the worker
    // reads, or before a read that cannot start tells its failure.
    void readInBackground(const std::filesystem::path& url, const std::string& typeName, std::function<void(ReadEnd)> ended,
                          const std::function<void()>& makeWindow = {});
    void load(ImportedDocument imported, bool notUndoable);
    // The Markdown tables of the text, not undoable; FileError::invalidClipboardContents
    // when it has none.
    void importMarkdown(const std::string& text);

    // Selects the table and cell asked for, over what the window restored of its own (the
    // remembered tab), an open edit ended first; while the file is being read, once the read
    // has succeeded - never after a failed or cancelled read; while a dialog is up on the window,
    // once it has been answered. A later request replaces one still waiting.
    void selectWhenShown(const RequestedSelection& request);
    // The same for a read about to start.
    void selectAfterRead(const RequestedSelection& request);

    // Saving. Save writes in place (asking for a place when there is no file yet); save as asks
    // for a place and a type. Errors are shown before the result is known. Where the user is
    // asked first (for a place, or about a change on disk) the answer comes later, from the
    // event loop, and a large document is written on a worker thread that ends later too: `then`,
    // when given, hears once whether the file was written, whenever that is known - before the
    // call returns for a small write needing no answer. While a write runs no other save,
    // autosave or read starts; edits made meanwhile stay edits.
    using Written = std::function<void(bool written)>;
    void save(Written then = {});
    void saveAs(Written then = {});
    void saveAs(const ChosenFile& destination, Written then = {});
    // Export writes the selected table alone to a place and type asked for, never to the
    // document's own file (the user is told instead), and tells when there is no table. CSV/TSV is written
    // at once; Markdown, HTML, JSON and LaTeX first show their option sheet on the window (the
    // Markdown one preset with the table's pipe style) and are written, with the options
    // chosen, once it is confirmed - after `exportTo` has returned. A cancelled sheet writes
    // and shows nothing; without a window no sheet shows and nothing is written. The write
    // replaces only what stood under the name as it was chosen: a file put there or changed
    // after that is left as it is, and the user is told that the export was not written.
    void exportCopy();
    void exportTo(const ChosenFile& chosen);
    // Writes the selected table alone with the options; `then` hears whether the file was
    // written, later for a large table (written on a worker thread). Errors are shown.
    void writeExport(const ChosenFile& destination, const std::optional<SerializerRenderOptions>& renderOptions,
                     Written then = {});
    // In place, for a document with a file and edits; an error is shown once until a save
    // succeeds. The autosave after a quiet spell, on close and on quit. `then` hears whether
    // the document holds no unsaved edits: written (or nothing to write), or not (held until a
    // write or a question ends, or failed).
    void autosave(Written then = {});

    // Changes on disk: the check, when the controller's watcher has seen something change (or
    // called directly), the reload, and the abandoning of a field edit that a reload makes.
    void checkFileOnDisk();
    // Whether the check is comparing the file's contents with the version known, on a worker;
    // it goes on from there once they are compared.
    bool isComparingContents() const { return activity_ == Activity::comparing; }
    void reloadFromDisk();
    void cancelFieldEditing();

    // Opens the file in the desktop's default program for it, saving first where needed.
    void openFileWithDefaultEditor();

    // The document's window, made and joined to the store by its owner, handed over before it is
    // shown; the document owns it from then on.
    void setWindow(std::unique_ptr<DocumentWindow> window) { window_ = std::move(window); }
    // Told by the window once it has closed: nothing is saved or watched for the document any
    // more, and the owner hears it (closed).
    void windowClosed();
    // The window dialogs are modal to, or null before there is one.
    QWidget* windowForSheet() const { return window_ ? window_->windowForSheet() : nullptr; }
    // Saves or asks as closing needs; false when the document is to stay open for now. Where
    // the user is asked, and answers later, the window is closed once the answer allows it;
    // while a file is written on a worker the window is closed once the write has ended. The
    // window asks it once its open edit is in the store; true at once while closing.
    bool shouldClose();
    // Closes the window (asking as closing needs); a document without a window closes at once.
    bool close();
    // The program's own close, as `close`, of a window that has just told a failure: the window
    // waits for the answer where the user left it, not brought forward.
    void closeOnItsOwn();
    // A close refused for now goes on by itself: the user is being asked, or a write, a
    // question or the end of a cancelled read comes first. Then either closed or
    // closeAbandoned follows.
    bool isClosePending() const;

    // How long edits rest before they are saved in place.
    static constexpr int autosaveDelayMilliseconds = 5000;
    bool autosaveScheduled() const;

Q_SIGNALS:
    void editedChanged(bool edited);
    // The document has a file now, or another one: read behind the shown window, saved under
    // another name.
    void fileChanged();
    // The document wrote its file, saved in place or under a new name: a change on disk to any
    // other document that has that file open (the watcher hears nothing of the write).
    void fileWritten();
    // The window closed, or a document without one was closed: the owner lets go of it.
    void closed();
    // A close that waited for the user's answer or for a write ends with the window still open:
    // Cancel, a save dialog cancelled, a save that failed.
    void closeAbandoned();

private:
    bool isIdle() const { return activity_ == Activity::idle; }
    // Whether the operation may start now, by the rule above: true when it runs (what it
    // interrupts has been given up). Where it waits, `later` is queued (see queue), to run when
    // its turn comes.
    bool admit(Operation operation, std::function<void()> later = {});
    // The rule for the activity under way, and a selection waits while a dialog is up on the window.
    Treatment treatmentNow(Operation operation) const;
    void interruptActivity();
    // The one way into an activity, from rest (idle, or choosing options), from reading on to
    // catching up, or from a close decided on to closing after a dialog.
    void begin(Activity activity);
    // What ends: the activity, or the export's option sheet beneath it (cancelled, or confirmed
    // and its write about to be asked for).
    enum class Ending { activity, optionSheet };
    // The one way out of every activity but closing, and of the export's option sheet: the
    // document comes back to rest (choosing its options while the sheet is up), `act` takes in
    // how it ended (the answer, the write's or the read's result, the sheet's choice), and then
    // what waits runs, while the document lives - unless what `act` did began another
    // activity. Once the sheet has ended the document rests idle; an activity that runs over
    // the sheet goes on, and comes back to idle when it ends itself.
    void endActivity(const std::function<void()>& act = {}, Ending ending = Ending::activity);
    // Back to rest: idle, or choosing options while an export's option sheet is up.
    void rest() { activity_ = resting_; }
    // Nothing but, at most, an export's option sheet is up: a file may be written.
    bool isIdleOrChoosing() const { return isIdle() || activity_ == Activity::choosingOptions; }
    // The export's option sheet is up: the document rests choosing its options until the sheet
    // ends (see endActivity).
    void optionSheetShown();
    // The one way into the queue: the operation runs once its turn has come. A close, an
    // autosave or a file check waits once however often it is asked for; a confirmed export
    // goes ahead of a close that waits (the close waited for its sheet, and so for its write).
    void queue(Operation operation, std::function<void()> run);
    // Runs what waits, in order, for as long as the activity lets the first in the queue run.
    void runWaiting();
    bool isWaiting(Operation operation) const;
    // Gives up what waits of the operation.
    void dropWaiting(Operation operation);
    // A close waiting behind a question the user cancelled is given up with it.
    void abandonWaitingClose();
    // Where a modal dialog is up on the window, waits for its answer before closing, the dialog
    // brought forward, and true; false when none is up.
    bool closeAfterDialog();
    // That dialog has gone: the close goes on once it was answered (with its decision, where it
    // had decided already), and is given up otherwise.
    void dialogEndedBeforeClose(bool answered, bool decided);
    struct Waiting {
        Operation operation;
        std::function<void()> run;
        // How many reads had begun when it was asked for.
        std::uint64_t readsBefore = 0;
    };
    // The close asked for while the document was busy, now that its turn has come.
    void closeWhenDue();

    void showError(const std::exception_ptr& error);
    // A failure the user can act on in a document alert naming the file, anything else in the
    // error alert.
    void showFailure(const std::exception_ptr& error, FileOperation operation, const std::filesystem::path& path);
    // Every alert and question of the document goes through here: one is up at a time, and what
    // waits for it (see treatment) runs once it is answered. The answer is dropped when the
    // document has gone meanwhile.
    void askUser(const DocumentAlert& alert, AsksUser::Answered then);
    void chooseSaveLocation(const SaveLocationRequest& request, AsksUser::SaveLocationChosen then);
    // A question that came up over the export's option sheet has gone: the sheet takes the
    // keyboard again.
    void keyboardBackToSheet();
    // Titled for saving unless a title is given.
    SaveLocationRequest saveLocationRequest(const std::vector<DocumentType>& types, std::filesystem::path suggested,
                                            std::string title = {}) const;
    // The bytes of the state written to the path: `ended` hears the failure, or null, and the
    // configuration they were written with - before this returns for a small state, on a later
    // turn for a large one, written on a worker behind a progress dialog - and the hash of the
    // bytes written, taken as they passed, with the file they went to as its descriptor told
    // once they were written. With `fallBackToUTF8`, text the configuration's encoding cannot
    // hold is written in UTF-8 instead.
    struct WrittenFile {
        std::optional<std::uint64_t> contentsHash;
        std::optional<FileStatus> file;
    };
    using WriteEnded = std::function<void(std::exception_ptr failure, const SerializerConfiguration& used,
                                          const WrittenFile& written)>;
    // With `readFile`, the path is written only while it leads to that file; it replaces nothing
    // but the version `seen` there (see FileWriteOptions).
    void writeFile(const std::filesystem::path& path, DocumentType type, std::shared_ptr<const DocumentState> state,
                   const SerializerConfiguration& configuration,
                   const std::optional<SerializerRenderOptions>& renderOptions, bool fallBackToUTF8,
                   std::optional<FileStatus> readFile, SeenOnDisk seen, WriteEnded ended);
    // The saves below tell `then` whether the file was written, once that is known. The file is
    // written over only in the version the document knows, or the one the user chose to write
    // over; another version put there after that look fails the write, and is then asked about
    // as any change on disk is (`afterChangeWhileSaving`: the write already failed once so, and
    // another such failure is told).
    void writeInPlace(SaveOperation operation, const Written& then, bool afterChangeWhileSaving = false);
    void askBeforeOverwriting(FileStamp changedStamp, SaveOperation operation, const Written& then,
                              bool afterChangeWhileSaving);
    void writeInPlaceNow(SaveOperation operation, const Written& then, SeenOnDisk seen, bool afterChangeWhileSaving);
    void writeNewFile(const SaveDestination& target, std::shared_ptr<const DocumentState> state, bool adoptFile,
                      const std::optional<SerializerRenderOptions>& renderOptions, SeenOnDisk seen, const Written& then);
    // What the user saw under the name written as it was chosen; for a name handed in without
    // that look (a caller of its own), what stands there now.
    static SeenOnDisk seenUnder(const ChosenFile& chosen, const SaveDestination& target);
    void chooseAndSaveAs(const Written& then);
    // A file saved under a new name becomes the document's, written as it was.
    void adoptWrittenFile(const SaveDestination& target, const SerializerConfiguration& configuration,
                          UndoManager::Position position, const WrittenFile& written);
    void showNothingToExport();
    // Whether the path names the document's own file, under whatever name.
    bool isOwnFile(const std::filesystem::path& path) const;
    // An export never replaces the document's own file: it holds the selected table alone. True,
    // and the user told why, when the path names it.
    bool refuseOwnFile(const std::filesystem::path& path);
    SaveDestination destinationOf(const ChosenFile& chosen, const std::vector<DocumentType>& types) const;
    void presentReloadSheet(FileStamp changedStamp);
    // "Ignore File Changes": the version on disk is taken as known, so the same change is not
    // asked about again.
    // The version on disk now, which the answer takes as known (none: no file is there now).
    std::optional<FileStamp> ignoreChangesOnDisk(const FileStamp& askedAbout);
    // The reload question closed without a choice: the change counts as asked about, not as known.
    void leaveChangeUnanswered(const FileStamp& askedAbout);
    // Reloads, or asks first when there are edits.
    void actOnChange(const FileStamp& changedStamp);
    // What is known of the document's file on disk, kept by the controller for every file; none
    // for a document made without it, which sees no change on disk.
    KnownFiles* knownFiles() const { return environment_.knownFiles; }
    // The state at this position of the history is in the file now.
    void fileWasWritten(const std::filesystem::path& path, UndoManager::Position position, const WrittenFile& written);
    void beginRead(const std::filesystem::path& url, const std::string& typeName);
    void finishRead(const std::filesystem::path& url, const std::string& typeName,
                    ImportedDocument imported);
    void readFailed(const std::filesystem::path& url, const std::string& typeName, const std::exception_ptr& error);
    // Catching the grid up after a read: an activity of its own, between the read's result and
    // the read's end, while the window shows what was read.
    void catchUpAfterRead(bool opening, const std::function<void(ReadEnd)>& ended);
    // Keys typed into the window while the file was read: carried out once it has been read
    // and shown, dropped when the read failed or was given up.
    enum class KeysTypedMeanwhile { dropped, carriedOut };
    void endReading(KeysTypedMeanwhile keys = KeysTypedMeanwhile::dropped);
    ImportOptions importOptions() const;
    void openExternally(const std::filesystem::path& path);
    // The read has ended: a waiting selection request is applied, or dropped when it failed.
    void readEnded(bool succeeded);
    void historyChanged(UndoManager::Change change);
    // The document is as on disk: the edits of the current event are closed into their group
    // first, so an edit made after the save, in the same event, counts as an edit.
    void markSaved();
    // The position of the state about to be written, its event's edits closed into their group.
    UndoManager::Position positionBeingWritten();
    void updateWindowTitle();
    // The close question's answer, once carried out: the window closes without asking again
    // (saved, or the user chose not to), or stays. Inside the close check that asked, the
    // check's own answer closes it.
    void closeDecided(bool closes, bool insideCheck);

    DocumentEnvironment environment_;
    UndoManager undoManager_;
    std::unique_ptr<DocumentStore> store_;
    std::optional<DocumentType> documentType_;
    SerializerConfiguration configuration_;
    std::optional<std::filesystem::path> fileURL_;
    std::string fileType_;
    std::optional<std::filesystem::path> fileBeingRead_;
    std::optional<std::filesystem::path> openedAs_;
    std::string untitledName_ = "Untitled";
    bool isLoadingInitially_ = true;
    Activity activity_ = Activity::idle;
    // What the document comes back to once an activity ends: idle, or choosing options while an
    // export's option sheet is up (or confirmed, its write not yet asked for) beneath whatever
    // activity runs over it.
    Activity resting_ = Activity::idle;
    std::deque<Waiting> waiting_;
    // Reads begun on a worker so far: what waits from before a read does not give it up.
    std::uint64_t readsBegun_ = 0;
    // The work of the activity on a worker: a read or a write behind its dialog (the read's
    // dialog stays while the grid catches up).
    std::unique_ptr<BackgroundWork> work_;

    // The file the document's name led to when it was last read or written: saves write only
    // that file, or a new one in its place, never a file the name leads to since.
    std::optional<FileStatus> fileRead_;
    std::unique_ptr<QTimer> autosaveTimer_;
    // Closes the undo group of the steps registered in one turn of the event loop.
    std::unique_ptr<QTimer> eventGroupTimer_;
    // The error of the last failed save in place, until a save succeeds: the autosave does not
    // show the same failure again.
    std::string lastSaveError_;
    // Set while the program closes the document on its own (closeOnItsOwn).
    bool closingOnItsOwn_ = false;
    ObserverToken undoToken_;

    // The document's one way to its window; none until one is handed over.
    std::unique_ptr<DocumentWindow> window_;
};
