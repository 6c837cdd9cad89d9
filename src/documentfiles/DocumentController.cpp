#include "documentfiles/DocumentController.h"

#include "documentfiles/DocumentWindowBinding.h"
#include "documentfiles/NewDocument.h"
#include "documentfiles/NewTableWizard.h"
#include "documentfiles/TableDocument.h"
#include "documents/FileError.h"
#include "files/OpenedFile.h"
#include "files/saves/InPlaceSaves.h"
#include "settings/AppSettings.h"
#include "shell/ErrorAlert.h"
#include "shell/ErrorHandler.h"
#include "shell/Logger.h"
#include "shell/MenuCommands.h"
#include "state/DocumentAction.h"
#include "state/NotUndoable.h"
#include "utilities/Localized.h"
#include "utilities/VisibleText.h"
#include "window/TableWindowController.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMainWindow>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <set>
#include <utility>

DocumentController::DocumentController(DocumentEnvironment environment, std::function<void(QMainWindow&)> prepareWindow)
    : environment_(std::move(environment)), prepareWindow_(std::move(prepareWindow)),
      unfinishedSaves_(environment_.shell.saveRecordsFolder.path(), environment_.asks, environment_.shell.errors,
                       [this](const std::filesystem::path& copy) { openDocument(copy, {}); })
{
    environment_.fileWatcher = &watcher_;
    environment_.knownFiles = &knownFiles_;
    connect(&watcher_, &DocumentFileWatcher::mayHaveChanged, this,
            [this](const QString& path) { checkFileOnDisk(path.toStdString()); });
}

DocumentController::~DocumentController() = default;

std::unique_ptr<TableDocument> DocumentController::makeDocument()
{
    return std::make_unique<TableDocument>(environment_);
}

QWidget* DocumentController::newestWindow() const
{
    return documents_.empty() ? nullptr : documents_.back()->windowForSheet();
}

TableDocument& DocumentController::adopt(std::unique_ptr<TableDocument> document)
{
    TableDocument& adopted = *document;
    documents_.push_back(std::move(document));
    connect(&adopted, &TableDocument::closed, this, [this, &adopted] {
        const auto found = std::find_if(documents_.begin(), documents_.end(),
                                        [&](const auto& held) { return held.get() == &adopted; });
        if (found == documents_.end())
            return;
        // Its window is still closing: let go of it once that is done.
        knownFiles_.forget(&adopted);
        windows_.erase(&adopted);
        found->release()->deleteLater();
        documents_.erase(found);
        watchDocumentFiles();
        // The window is hidden once its close event has returned: the next document closes,
        // and a quit looks for windows still open, after that.
        if (closingAll_)
            QTimer::singleShot(0, this, [this] { closeNextDocument(); });
    });
    connect(&adopted, &TableDocument::closeAbandoned, this, [this] { endClosingAll(false); });
    connect(&adopted, &TableDocument::fileChanged, this, &DocumentController::watchDocumentFiles);
    connect(&adopted, &TableDocument::fileWritten, this, [this, &adopted] {
        if (!adopted.fileURL())
            return;
        checkFileOnDisk(*adopted.fileURL(), &adopted);
        // The writer knows the version it wrote, yet the watcher heard nothing of the file while
        // the write ran, and another program may have put its own version there the moment the
        // new one took the name. Once the write has ended (a turn later), the writer looks at the
        // file too: anything other than what it wrote is a change on disk, whenever it came.
        QTimer::singleShot(0, this, [this, writer = QPointer<TableDocument>(&adopted)] {
            const bool open = std::any_of(documents_.begin(), documents_.end(),
                                          [&writer](const auto& document) { return document.get() == writer; });
            if (writer && open)
                writer->checkFileOnDisk();
        });
    });
    auto made = std::make_unique<DocumentWindowBinding>(adopted, environment_.shell, environment_.cellFontSize);
    DocumentWindowBinding& binding = *made;
    windows_[&adopted] = &binding;
    adopted.setWindow(std::move(made));
    binding.windowController().loadWindow([this, &adopted, &binding](QMainWindow& window) {
        if (prepareWindow_)
            prepareWindow_(window);
        binding.carryIntoDialogs(addFileCommands(adopted, window));
    });
    binding.showWindow();
    watchDocumentFiles();
    return adopted;
}

TableWindowController& DocumentController::windowControllerOf(const TableDocument& document) const
{
    return windows_.at(&document)->windowController();
}

void DocumentController::watchDocumentFiles()
{
    std::vector<std::filesystem::path> files;
    for (const auto& document : documents_)
        if (document->fileURL())
            files.push_back(*document->fileURL());
    watcher_.watch(files);
}

void DocumentController::checkFileOnDisk(const std::filesystem::path& path, const TableDocument* writer)
{
    // Each document that has the file open compares it with the version it read or wrote
    // itself. A check may close a document (a close waited for it): those still open go on.
    std::vector<const TableDocument*> holding;
    for (const auto& document : documents_)
        if (document.get() != writer && isSameFile(document->fileURL(), path))
            holding.push_back(document.get());
    for (const TableDocument* held : holding) {
        const auto found = std::find_if(documents_.begin(), documents_.end(),
                                        [held](const auto& document) { return document.get() == held; });
        if (found != documents_.end())
            (*found)->checkFileOnDisk();
    }
}

void DocumentController::closeAllDocuments(std::function<void(bool allClosed)> done)
{
    endClosingAll(false);
    closingAll_ = std::move(done);
    closeNextDocument();
}

void DocumentController::showWhatClosingWaitsFor()
{
    // The round closes the documents in order: the first one left is the one it waits for.
    if (closingAll_ && !documents_.empty())
        documents_.front()->showWhatCloseWaitsFor();
}

bool DocumentController::hasUnsavedEdits() const
{
    return std::any_of(documents_.begin(), documents_.end(), [](const auto& document) { return document->isDocumentEdited(); });
}

void DocumentController::closeNextDocument()
{
    if (!closingAll_)
        return;
    if (documents_.empty()) {
        endClosingAll(true);
        return;
    }
    // One at a time: the document's closed carries on with the next. One that asks, or waits
    // for a write, a question or a cancelled read first, carries on with closed or
    // closeAbandoned; one that stays open for another reason ends the round.
    TableDocument& document = *documents_.front();
    if (!document.close() && !document.isClosePending())
        endClosingAll(false);
}

void DocumentController::endClosingAll(bool allClosed)
{
    if (const auto done = std::exchange(closingAll_, nullptr))
        done(allClosed);
}

bool DocumentController::isSameFile(const std::optional<std::filesystem::path>& file, const std::filesystem::path& path)
{
    std::error_code error;
    return file && (*file == path || std::filesystem::equivalent(*file, path, error));
}

TableDocument* DocumentController::documentForFile(const std::filesystem::path& path) const
{
    const auto isFile = [&path](const std::optional<std::filesystem::path>& file) {
        std::error_code error;
        return file && std::filesystem::equivalent(*file, path, error);
    };
    for (const auto& document : documents_)
        if (isFile(document->fileURL()) || isFile(document->fileBeingRead()))
            return document.get();
    return nullptr;
}

void DocumentController::openDocumentSelecting(const std::string& path, const URLSchemeBasedSelection& selection)
{
    openDocument(std::filesystem::path(path), {}, RequestedSelection{selection.tableIndex, selection.column, selection.row});
}

TableDocument* DocumentController::openDocument(const std::filesystem::path& path, const std::string& chosenTypeName,
                                                const std::optional<RequestedSelection>& selection)
{
    return openDocument(path, chosenTypeName, selection, UnfinishedSaveQuestion::ask);
}

TableDocument* DocumentController::openDocument(const std::filesystem::path& path, const std::string& chosenTypeName,
                                                const std::optional<RequestedSelection>& selection,
                                                UnfinishedSaveQuestion question)
{
    std::error_code error;
    // Through the links the user or the system made only, as the read looks the path up: a link
    // that another user made stays in the path, and the read refuses it.
    const std::filesystem::path absolute = resolvedPath(path, error);
    const std::optional<UnopenedFiles::Reason> reason =
        error ? UnopenedFiles::Reason::missing : UnopenedFiles::reasonFor(absolute);
    if (reason) {
        UnopenedFiles unopened;
        unopened.add(path, *reason);
        tellFilesNotOpened(unopened.takeMessage(), {});
        return nullptr;
    }
    if (TableDocument* open = documentForFile(absolute)) {
        // Asked for again, it stays open: a close that waits (for a dialog on its window, a
        // question or a write) gives way.
        open->giveUpWaitingClose();
        windows_.at(open)->showWindow();
        if (selection)
            open->selectWhenShown(*selection);
        return open;
    }
    if (question == UnfinishedSaveQuestion::ask
        && unfinishedSaves_.askBeforeOpening(
            absolute, newestWindow(),
            [this, absolute, chosenTypeName, selection](UnfinishedSaveQuestions::Next next) {
                // The question said why there is nothing to open.
                if (next == UnfinishedSaveQuestions::Next::leave)
                    return;
                openDocument(absolute, chosenTypeName, selection,
                             next == UnfinishedSaveQuestions::Next::askAgain ? UnfinishedSaveQuestion::ask
                                                                             : UnfinishedSaveQuestion::answered);
            }))
        return documentForFile(absolute);
    const std::string typeName = typeNameForOpening(absolute, chosenTypeName);
    const auto size = FileStatus::at(absolute);
    std::unique_ptr<TableDocument> document = makeDocument();
    // Read from the file a link leads to, titled with the name the user opened.
    if (const std::filesystem::path opened = std::filesystem::absolute(path).lexically_normal();
        opened.filename() != absolute.filename())
        document->nameAsOpened(opened);
    // A large file is read behind a progress dialog on its window, made while the worker
    // reads; a small one before the window appears, so a file that cannot be read opens no window.
    if (size && size->size >= environment_.backgroundReadBytes) {
        TableDocument& shown = *document;
        if (selection)
            shown.selectAfterRead(*selection);
        auto failed = std::make_shared<bool>(false);
        shown.readInBackground(
            absolute, typeName,
            [shown = QPointer<TableDocument>(&shown), failed](TableDocument::ReadEnd end) {
                if (end == TableDocument::ReadEnd::succeeded)
                    return;
                *failed = true;
                // The failure is shown on the window: it stays until that is answered.
                if (shown)
                    shown->closeOnItsOwn();
            },
            [this, &document] { adopt(std::move(document)); });
        // A file that cannot be read at all fails before the read starts.
        return *failed ? nullptr : &shown;
    }
    try {
        document->read(absolute, typeName);
    } catch (...) {
        return nullptr;
    }
    TableDocument& adopted = adopt(std::move(document));
    // Watched from here on: a change made while it was read is looked for now.
    adopted.checkFileOnDisk();
    if (selection)
        adopted.selectWhenShown(*selection);
    return &adopted;
}

void DocumentController::reopenUnfinishedSaves()
{
    unfinishedSaves_.keepUnreadRecordsAside();
    for (const InPlaceSave& save : unfinishedSaves(environment_.shell.saveRecordsFolder.path())) {
        // A save asked about already (its file named on the command line) is asked about once.
        if (unfinishedSaves_.isAsked(save) || documentForFile(save.file))
            continue;
        // Decided as an open of the file would, and told of here even where no file is left to
        // open (an open of it would only say so, at every start); then the file opens, if it is there.
        unfinishedSaves_.decide(save, save.file, newestWindow(), [this, file = save.file](UnfinishedSaveQuestions::Next next) {
            if (next != UnfinishedSaveQuestions::Next::leave)
                openDocument(file, {}, std::nullopt,
                             next == UnfinishedSaveQuestions::Next::askAgain ? UnfinishedSaveQuestion::ask
                                                                             : UnfinishedSaveQuestion::answered);
        });
    }
}

std::string DocumentController::nextUntitledName() const
{
    std::set<std::string> used;
    for (const auto& document : documents_)
        if (!document->fileURL())
            used.insert(document->displayName());
    const std::string base = localized("document.untitled", "Untitled");
    if (!used.contains(base))
        return base;
    for (int number = 2;; ++number)
        if (const std::string name = base + " " + std::to_string(number); !used.contains(name))
            return name;
}

void DocumentController::newDocument()
{
    createDocument(NewDocument{NewDocument::DocumentType::tableSequence, Dimension(1), Dimension(1)});
}

TableDocument* DocumentController::createDocument(const NewDocument& description)
{
    std::unique_ptr<TableDocument> document = makeDocument();
    document->setUntitledName(nextUntitledName());
    const bool selectFirstCell = AppSettings(environment_.shell.settings).boolForKey(settingkeys::autoselectFirstCell);
    document->store().dispatch(
        NotUndoable(StoreAction(DocumentAction::Replace{description.makeDocument(selectFirstCell)})));
    return &adopt(std::move(document));
}

TableDocument* DocumentController::newDocumentFromMarkdown(const std::string& text, QWidget* window)
{
    std::unique_ptr<TableDocument> document = makeDocument();
    try {
        document->importMarkdown(text);
    } catch (const FileError& error) {
        if (error.errorCase() != FileError::Case::invalidClipboardContents)
            throw;
        environment_.asks.ask(markdownTableNotFoundAlert(), window, {});
        return nullptr;
    } catch (...) {
        ErrorAlert(std::current_exception(), environment_.shell.alerts, environment_.shell.emailer).runModal();
        return nullptr;
    }
    document->setUntitledName(nextUntitledName());
    return &adopt(std::move(document));
}

void DocumentController::newDocumentFromClipboard(QWidget* window)
{
    const QString text = QApplication::clipboard()->text();
    if (text.isEmpty())
        return;
    newDocumentFromMarkdown(text.toStdString(), window);
}

NewTableWizard& DocumentController::showNewTableWizard()
{
    if (!wizard_) {
        wizard_ = std::make_unique<NewTableWizard>();
        connect(wizard_.get(), &NewTableWizard::creationRequested, this,
                [this](const NewDocument& description) { createDocument(description); });
        connect(wizard_.get(), &NewTableWizard::creationFailed, this, [this](const std::string& message) {
            environment_.asks.ask(tableCreationFailedAlert(message), wizard_.get(), {});
        });
    }
    wizard_->resetForm();
    wizard_->show();
    wizard_->raise();
    return *wizard_;
}

void DocumentController::showOpenDialog(QWidget* window)
{
    environment_.asks.chooseFilesToOpen(window, readableFileFilters(),
                                        [controller = QPointer<DocumentController>(this)](std::vector<ChosenFile> files) {
                                            for (const ChosenFile& chosen : files)
                                                if (controller)
                                                    controller->openDocument(chosen.path, chosen.typeName);
                                        });
}

void DocumentController::tellFilesNotOpened(const UnopenedFiles::Message& message, std::function<void()> closed)
{
    environment_.shell.logger.info(message.title + " " + message.detail);
    environment_.asks.ask(DocumentAlert{DocumentAlert::Style::warning, message.title, message.detail, {"OK"}, 0},
                          nullptr, [closed = std::move(closed)](std::optional<std::size_t>) {
                              if (closed)
                                  closed();
                          });
}

std::vector<QAction*> DocumentController::addFileCommands(TableDocument& document, QMainWindow& window)
{
    MenuCommands& registry = *MenuCommands::of(window);
    const auto add = [&](MenuItem item, const QString& title, QKeySequence shortcut, std::function<void()> command) {
        auto* action = new QAction(title, &registry);
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, &document, std::move(command));
        registry.add(item, action);
        return action;
    };
    TableDocument* target = &document;
    add(MenuItem::newDocument, QObject::tr("&New"), QKeySequence::New, [this] { newDocument(); });
    add(MenuItem::newTableWizard, QObject::tr("New Table\u2026"), QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_N),
        [this] { showNewTableWizard(); });
    add(MenuItem::newFromClipboard, QObject::tr("New from Clipboard"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::ALT | Qt::Key_V),
        [this, &window] { newDocumentFromClipboard(&window); });
    add(MenuItem::open, QObject::tr("&Open\u2026"), QKeySequence::Open, [this, &window] { showOpenDialog(&window); });
    add(MenuItem::save, QObject::tr("&Save"), QKeySequence::Save, [target] { target->save(); });
    // Spelled out: without a desktop theme Qt's standard key for it is empty.
    add(MenuItem::saveAs, QObject::tr("Save &As\u2026"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S),
        [target] { target->saveAs(); });
    QAction* exportTable = add(MenuItem::exportCopy, QObject::tr("&Export\u2026"), QKeySequence(Qt::CTRL | Qt::Key_E),
                               [target] { target->exportCopy(); });
    // Export writes the selected table: a document without one has nothing to export.
    if (WindowInteraction* interaction = windowControllerOf(document).interaction())
        interaction->commands().enableWhileTableShown(exportTable);
    add(MenuItem::openInExternalEditor, QObject::tr("Open in External Editor"), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O),
        [target] { target->openFileWithDefaultEditor(); });
    std::vector<QAction*> closingKeys{
        add(MenuItem::close, QObject::tr("&Close"), QKeySequence::Close, [target] { target->close(); })};
    // The application's Quit, which prepareWindow gave the window, ends the menu.
    for (QAction* action : window.actions())
        if (action->menuRole() == QAction::QuitRole) {
            registry.add(MenuItem::quit, action);
            closingKeys.push_back(action);
        }
    return closingKeys;
}
