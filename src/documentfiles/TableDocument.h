#pragma once

#include "documentfiles/DocumentEnvironment.h"
#include "documentfiles/DocumentTypeRules.h"
#include "documentfiles/FileStamp.h"
#include "documents/DocumentType.h"
#include "documents/ImportedDocument.h"
#include "documents/SerializerConfiguration.h"
#include "documents/SerializerRenderOptions.h"
#include "formats/ImportOptions.h"
#include "interaction/RequestedSelection.h"
#include "shell/UserNotification.h"
#include "state/DocumentStore.h"
#include "window/TableWindowController.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

class BackgroundWork;
class GridView;
class DocumentFileWatcher;
class DocumentWindowRoutes;
class DocumentPresenter;
class QTimer;
class QWidget;
class ResizeTableDialog;
class SelectionPresenter;
class TablePresenter;
class TablePresenterSequence;
class TableEventHandler;

// The document of one open file (or of a new one without a file yet): its undo history and
// store, the type, encoding, delimiter and line ends its file is written with, the window and
// the presenters that draw the store's states in it, and everything between it and the disk -
// reading, saving and exporting, watching the file for changes made elsewhere, opening it in
// another program. Main thread only: work on other threads (long reads and saves) ends before
// anything here changes.
class TableDocument : public QObject, public TableWindowControllerDelegate, public DocumentInformation {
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
    // Busy reading or saving on another thread.
    bool isBusy() const { return busy_; }
    // Reading in the background, or waiting for the window to show what was read.
    bool isReading() const { return reading_ != nullptr; }

    // The file's name, or the untitled name the controller gave.
    std::string displayName() const override;
    void setUntitledName(std::string name);
    // The title with Qt's mark for an edited window.
    QString windowTitle() const;

    // Reading. `read` resolves the type from the type name alone, reads the file and replaces
    // the document; the first read cannot be undone, later ones can. Errors are logged and
    // shown, then thrown on.
    void read(const std::filesystem::path& url, const std::string& typeName);
    // The same for a large file: read on a worker thread behind a progress dialog with Cancel,
    // returning at once; `ended` hears how it ended, on a later turn. A file being opened is
    // shown with the dialog still up until the grid has caught up with it, and Cancel then
    // gives the open up too. A cancelled read shows nothing.
    enum class ReadEnd { succeeded, failed, cancelled };
    void readInBackground(const std::filesystem::path& url, const std::string& typeName, std::function<void(ReadEnd)> ended);
    void load(ImportedDocument imported, bool notUndoable);
    // The Markdown tables of the text, not undoable; FileError::invalidClipboardContents
    // when it has none.
    void importMarkdown(const std::string& text);

    // Selects the table and cell asked for once the window shows the contents: on the next turn
    // of the event loop, after what the window restores of its own (the remembered tab), or,
    // while the file is being read, once the read has succeeded - never after a failed or
    // cancelled read. A later request replaces one still waiting.
    void selectWhenShown(const RequestedSelection& request);
    // The same for a read about to start.
    void selectAfterRead(const RequestedSelection& request) { selectionAfterRead_ = request; }

    // Saving. Each returns whether the file was written; errors are shown before it returns.
    // Save writes in place (asking for a place when there is no file yet); save as asks for a
    // place and a type.
    bool save();
    bool saveAs();
    bool saveAs(const ChosenFile& destination);
    // Export writes the selected table alone to a place and type asked for. CSV/TSV is written
    // at once; Markdown, HTML, JSON and LaTeX first show their option sheet on the window (the
    // Markdown one preset with the table's pipe style) and are written, with the options
    // chosen, once it is confirmed - after `exportTo` has returned. A cancelled sheet writes
    // and shows nothing; without a window no sheet shows and nothing is written.
    void exportCopy();
    void exportTo(const ChosenFile& destination);
    // Writes the selected table alone with the options; whether the file was written. Errors
    // are shown before it returns.
    bool writeExport(const ChosenFile& destination, const std::optional<SerializerRenderOptions>& renderOptions);
    // In place, for a document with a file and edits; an error is shown once until a save
    // succeeds. The autosave after a quiet spell, on close and on quit.
    bool autosave();

    // Changes on disk: the watcher's check (also callable directly), the reload, and the
    // abandoning of a field edit that a reload makes.
    void checkFileOnDisk();
    void reloadFromDisk();
    void cancelFieldEditing();

    // Opens the file in the desktop's default program for it, saving first where needed.
    void openFileWithDefaultEditor();
    // The resize dialog on the window, prefilled with the size; the callback hears the new
    // size, or none when the dialog was cancelled.
    void pickTableSize(const TableSize& initialSize, std::function<void(std::optional<TableSize>)> callback);
    ResizeTableDialog* resizeDialog() const { return resizeDialog_.get(); }

    // The window, its controller and the presenters, not yet shown.
    void makeWindowControllers();
    void showWindows();
    TableWindowController* windowController() const { return windowController_.get(); }
    // The window dialogs are modal to, or null before there is one.
    QWidget* windowForSheet() const;
    // Saves or asks as closing needs; false when the document is to stay open.
    bool shouldClose();
    // Closes the window (asking as closing needs); a document without a window closes at once.
    bool close();

    void tableWindowDidLoad(TableWindowController& controller) override;
    void tableWindowWillClose(TableWindowController& controller) override;

    // How long edits rest before they are saved in place.
    static constexpr int autosaveDelayMilliseconds = 5000;
    // How often a confirmed export looks again whether a write on a worker has ended.
    static constexpr int idleRetryMilliseconds = 100;
    bool autosaveScheduled() const;

Q_SIGNALS:
    void editedChanged(bool edited);
    // The window closed, or a document without one was closed: the owner lets go of it.
    void closed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showError(const std::exception_ptr& error);
    void writeFile(const std::filesystem::path& path, DocumentType type, std::shared_ptr<const DocumentState> state,
                   const SerializerConfiguration& configuration, const std::optional<SerializerRenderOptions>& renderOptions);
    bool writeInPlace(SaveOperation operation);
    bool writeNewFile(const SaveDestination& target, std::shared_ptr<const DocumentState> state, bool adoptFile,
                      const std::optional<SerializerRenderOptions>& renderOptions);
    void writeExportWhenIdle(const ChosenFile& destination, const SerializerRenderOptions& renderOptions);
    void showNothingToExport();
    bool confirmDiskUnchanged();
    void presentReloadSheet(FileStamp changedStamp);
    void fileWasWritten(const std::filesystem::path& path);
    void beginRead(const std::filesystem::path& url, const std::string& typeName);
    void finishRead(const std::filesystem::path& url, const std::string& typeName, const std::optional<FileStamp>& stamp,
                    ImportedDocument imported);
    void readFailed(const std::filesystem::path& url, const std::string& typeName, const std::exception_ptr& error);
    void followGridAfterRead(bool opening, const std::function<void(ReadEnd)>& ended);
    void endReading();
    // The grid of the window, or null before there is one.
    GridView* shownGrid() const;
    ImportOptions importOptions() const;
    void openExternally(const std::filesystem::path& path);
    // The read has ended: a waiting selection request is applied, or dropped when it failed.
    void readEnded(bool succeeded);
    void historyChanged(UndoManager::Change change);
    // The document is as on disk: the edits of the current event are closed into their group
    // first, so an edit made after the save, in the same event, counts as an edit.
    void markSaved();
    void updateWindowTitle();

    DocumentEnvironment environment_;
    UndoManager undoManager_;
    std::unique_ptr<DocumentStore> store_;
    std::optional<DocumentType> documentType_;
    SerializerConfiguration configuration_;
    std::optional<std::filesystem::path> fileURL_;
    std::string fileType_;
    std::optional<std::filesystem::path> fileBeingRead_;
    std::optional<RequestedSelection> selectionAfterRead_;
    std::string untitledName_ = "Untitled";
    bool isLoadingInitially_ = true;
    bool busy_ = false;
    // The read on a worker, and after it the wait for the grid, behind their dialog.
    std::unique_ptr<BackgroundWork> reading_;

    std::optional<FileStamp> knownStamp_;
    bool askingAboutChange_ = false;
    std::unique_ptr<DocumentFileWatcher> watcher_;
    std::unique_ptr<QTimer> autosaveTimer_;
    std::string lastAutosaveError_;
    bool eventGroupClosePending_ = false;
    ObserverToken undoToken_;

    std::shared_ptr<TableWindowController> windowController_;
    std::unique_ptr<DocumentPresenter> documentPresenter_;
    std::unique_ptr<TablePresenter> tablePresenter_;
    std::unique_ptr<SelectionPresenter> selectionPresenter_;
    std::unique_ptr<TablePresenterSequence> tablePresenterSequence_;
    std::unique_ptr<ShowUserNotification> showUserNotification_;
    std::unique_ptr<ResizeTableDialog> resizeDialog_;
    // The window's commands that need the whole table, the clipboard or a dialog.
    std::unique_ptr<DocumentWindowRoutes> windowRoutes_;
    std::unique_ptr<TableEventHandler> eventHandler_;
};
