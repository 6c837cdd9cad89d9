#pragma once

#include "documentfiles/DocumentEnvironment.h"
#include "documentfiles/DocumentFileWatcher.h"
#include "documentfiles/KnownFiles.h"
#include "documentfiles/UnfinishedSaveQuestions.h"
#include "interaction/RequestedSelection.h"
#include "shell/DocumentWindows.h"

#include <QObject>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct NewDocument;
class DocumentWindowBinding;
class NewTableWizard;
class QAction;
class QMainWindow;
class QWidget;
class TableDocument;
class TableWindowController;

// The application's open documents: opens files (a file open already raises its window
// instead), makes new untitled documents ("Untitled", "Untitled 2", ...) - empty, from the
// new-table wizard or from Markdown on the clipboard - and lets go of each document when its
// window has closed. One watcher watches the files of all of them, and what is known of each
// file on disk, for each document, is kept here too: when a file changed - elsewhere, or by a
// save of another document on it - each of its documents looks at it with what it knows of it,
// and acts on a change by what it alone knows - whether it holds edits. Closing several (Quit, the session's end) goes through
// closeAllDocuments, one document after another, each through its own close, which saves or
// asks, so no edits are dropped. Main thread only.
class DocumentController : public QObject, public OpensDocuments {
public:
    // `prepareWindow` gives each new window the application's own commands.
    DocumentController(DocumentEnvironment environment, std::function<void(QMainWindow&)> prepareWindow);
    ~DocumentController() override;

    // Opens the file as the type its name says - the chosen filter's type, when there is one,
    // decides only for a name of no known type (typeNameForOpening) - and selects what was
    // asked for once the window shows the file's contents. Returns the document, or null when
    // the file could not be opened (the error has been shown; nothing is selected). A large
    // file is read behind its window after this returns; should that fail or be cancelled, the
    // window closes again.
    TableDocument* openDocument(const std::filesystem::path& path, const std::string& chosenTypeName,
                                const std::optional<RequestedSelection>& selection = std::nullopt);
    void openDocument(const std::string& path) override { openDocument(std::filesystem::path(path), {}); }
    void openDocumentSelecting(const std::string& path, const URLSchemeBasedSelection& selection) override;
    bool isDocumentOpen(const std::filesystem::path& file) const override { return documentForFile(file) != nullptr; }
    // A Markdown document of one 1 x 1 table.
    void newDocument() override;
    // In a document alert, modal to the application.
    void tellFilesNotOpened(const UnopenedFiles::Message& message, std::function<void()> closed) override;
    TableDocument* createDocument(const NewDocument& description);
    // A document of the Markdown tables of the text; "Markdown Table Not Found" when it has none,
    // on the window the command came from (modal to the application without one).
    TableDocument* newDocumentFromMarkdown(const std::string& text, QWidget* window = nullptr);
    void newDocumentFromClipboard(QWidget* window = nullptr);
    // The wizard, reset to its first values.
    NewTableWizard& showNewTableWizard();
    void showOpenDialog(QWidget* window);
    // In the order the documents were opened. Asked again while it runs, the new `done`
    // replaces the earlier one, which hears false.
    void closeAllDocuments(std::function<void(bool allClosed)> done) override;
    // The document whose close the round waits for shows what it waits for again.
    void showWhatClosingWaitsFor() override;
    bool hasUnsavedEdits() const override;

    const std::vector<std::unique_ptr<TableDocument>>& documents() const { return documents_; }
    // The window controller of one of the documents: the controller makes each document's
    // window and hands it to the document.
    TableWindowController& windowControllerOf(const TableDocument& document) const;
    // Saves that rewrote a file over itself and never ended (the program stopped), each decided
    // as an open of its file decides it (see UnfinishedSaveQuestions::decide): a file that holds
    // its new contents is left as it is; each other one is opened once the user has answered or
    // been told, where it is still there; a record of such a save that does not read is kept
    // aside, and the user told where. At start.
    void reopenUnfinishedSaves() override;
    // The document of that file, or of the file it is reading; the same file under any name.
    TableDocument* documentForFile(const std::filesystem::path& path) const;

private:
    // Whether an open asks about an unfinished save of the file first, or has asked already.
    enum class UnfinishedSaveQuestion { ask, answered };
    TableDocument* openDocument(const std::filesystem::path& path, const std::string& chosenTypeName,
                                const std::optional<RequestedSelection>& selection, UnfinishedSaveQuestion question);
    std::unique_ptr<TableDocument> makeDocument();
    // Where a question before an open shows, so that it shows above the windows: on the newest
    // window, or on none.
    QWidget* newestWindow() const;
    TableDocument& adopt(std::unique_ptr<TableDocument> document);
    // Registers the File menu's commands for the document's window, which is loading; returns
    // the keys every dialog on the window carries: its Close, and the application's Quit.
    std::vector<QAction*> addFileCommands(TableDocument& document, QMainWindow& window);
    std::string nextUntitledName() const;
    void closeNextDocument();
    // The files of the documents, watched.
    void watchDocumentFiles();
    // Every document of the file looks at it, but the one that has just written it.
    void checkFileOnDisk(const std::filesystem::path& path, const TableDocument* writer = nullptr);
    // The same file under any name (or the same name of a file that is gone).
    static bool isSameFile(const std::optional<std::filesystem::path>& file, const std::filesystem::path& path);
    void endClosingAll(bool allClosed);

    DocumentEnvironment environment_;
    std::function<void(QMainWindow&)> prepareWindow_;
    UnfinishedSaveQuestions unfinishedSaves_;
    // Outlive the documents, whose reads and writes they are told of.
    DocumentFileWatcher watcher_;
    KnownFiles knownFiles_;
    std::vector<std::unique_ptr<TableDocument>> documents_;
    // The window of each document, which the document owns.
    std::map<const TableDocument*, DocumentWindowBinding*> windows_;
    std::unique_ptr<NewTableWizard> wizard_;
    std::function<void(bool allClosed)> closingAll_;
};
