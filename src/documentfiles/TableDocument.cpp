#include "documentfiles/TableDocument.h"

#include "documentfiles/BackgroundWork.h"
#include "documentfiles/DocumentWindowBinding.h"
#include "shell/ErrorAlert.h"
#include "shell/ErrorHandler.h"
#include "shell/Logger.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

TableDocument::TableDocument(DocumentEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)),
      autosaveTimer_(std::make_unique<QTimer>()), eventGroupTimer_(std::make_unique<QTimer>())
{
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(autosaveDelayMilliseconds);
    connect(autosaveTimer_.get(), &QTimer::timeout, this, [this] { autosave(); });
    // At the end of the turn: the steps registered during one turn of the event loop form one
    // undo group, whatever event registered them.
    eventGroupTimer_->setSingleShot(true);
    eventGroupTimer_->setInterval(0);
    connect(eventGroupTimer_.get(), &QTimer::timeout, this, [this] { undoManager_.endEventGroup(); });
    undoToken_ = undoManager_.addObserver([this](UndoManager::Change change) { historyChanged(change); });
}

TableDocument::~TableDocument()
{
    undoManager_.removeObserver(undoToken_);
    // The window lets go of the store and the undo manager first.
    window_.reset();
    // The undo steps dispatch to the store: they go first.
    undoManager_.removeAllActions();
}

DocumentStore& TableDocument::store()
{
    if (!store_) {
        Logger& logger = environment_.shell.logger;
        HandlesError& errors = environment_.shell.errors;
        store_ = makeDocumentStore(undoManager_, StoreServices{[&logger](const std::string& message) { logger.debug(message); },
                                                               [&errors](const std::exception_ptr& error) { errors.logError(error); },
                                                               NotificationCenter::defaultCenter()});
    }
    return *store_;
}

bool TableDocument::hasSingleTable()
{
    const Document& document = store().state()->document;
    if (const TableSequence* tables = document.tableSequence())
        return tables->tableCount() == 1;
    return true;
}

void TableDocument::setDocumentType(std::optional<DocumentType> type)
{
    documentType_ = type;
    environment_.shell.logger.debug("Changed document type to canonical " +
                                    (type ? std::string(documentTypeIdentifier(*type)) : std::string("nil")));
}

std::string TableDocument::displayName() const
{
    // A file being opened is named after it while it is read.
    if (const auto& file = fileURL_ ? fileURL_ : fileBeingRead_)
        return file->filename().string();
    return untitledName_;
}

void TableDocument::setUntitledName(std::string name)
{
    untitledName_ = std::move(name);
    updateWindowTitle();
}

void TableDocument::makeWindowControllers()
{
    if (window_)
        return;
    auto binding = std::make_unique<DocumentWindowBinding>(*this, environment_.shell, environment_.cellFontSize);
    connect(binding.get(), &DocumentWindowBinding::windowClosed, this, &TableDocument::windowClosed);
    window_ = std::move(binding);
}

void TableDocument::showWindows()
{
    makeWindowControllers();
    windowBinding()->showWindow();
}

DocumentWindowBinding* TableDocument::windowBinding() const
{
    return static_cast<DocumentWindowBinding*>(window_.get());
}

TableWindowController* TableDocument::windowController() const
{
    return window_ ? &windowBinding()->windowController() : nullptr;
}

void TableDocument::windowClosed()
{
    // Nothing waits for a document that has closed.
    waiting_ = {};
    autosaveTimer_->stop();
    Q_EMIT closed();
}

bool TableDocument::shouldClose()
{
    // A file being written is let finish; the window closes then, through here.
    if (activity_ == Activity::writing) {
        waiting_.closeAfterWrite = true;
        return false;
    }
    if (!isIdle())
        return false;
    if (window_)
        window_->commitEditing();
    if (!isDocumentEdited())
        return true;
    // Qt's close event is accepted or ignored at once: what counts is whether the autosave had
    // written by the time it returned (a small write has; a large one ends on a worker). It may
    // also have asked about a change on disk and reloaded: then nothing is lost.
    if (fileURL_) {
        auto savedAtOnce = std::make_shared<bool>(false);
        autosave([savedAtOnce](bool saved) { *savedAtOnce = saved; });
        if (*savedAtOnce || !isDocumentEdited())
            return true;
    }
    // A large document's autosave writes on a worker.
    if (activity_ == Activity::writing) {
        waiting_.closeAfterWrite = true;
        return false;
    }
    // A question the autosave put is answered first.
    if (alertsUp_ > 0)
        return false;
    activity_ = Activity::askingToClose;
    auto decision = std::make_shared<std::optional<bool>>();
    auto returned = std::make_shared<bool>(false);
    const Written decide = [this, decision, returned](bool closes) {
        *decision = closes;
        if (closes && *returned) {
            closeDecided();
        } else if (!closes) {
            Q_EMIT closeAbandoned();
        }
    };
    askUser(saveChangesAlert(displayName()), [this, decide](std::optional<std::size_t> answer) {
        becomeIdle();
        if (answer == std::size_t(0)) {
            if (fileURL_ && lastSaveError_.empty())
                save(decide);
            else
                saveAs(decide);
            return;
        }
        decide(answer == std::size_t(1));
    });
    *returned = true;
    return decision->value_or(false);
}

bool TableDocument::close()
{
    if (windowForSheet())
        return window_->closeWindow();
    if (!shouldClose())
        return false;
    waiting_ = {};
    Q_EMIT closed();
    return true;
}

void TableDocument::closeDecided()
{
    if (windowForSheet()) {
        window_->closeWindowDecided();
        return;
    }
    waiting_ = {};
    Q_EMIT closed();
}

void TableDocument::closeOnceAnswered()
{
    if (alertsUp_ > 0)
        waiting_.closeOnceAnswered = true;
    else
        close();
}

bool TableDocument::autosaveScheduled() const { return autosaveTimer_->isActive(); }

void TableDocument::historyChanged(UndoManager::Change change)
{
    if (change == UndoManager::Change::registered && !eventGroupTimer_->isActive())
        eventGroupTimer_->start();
    if (change == UndoManager::Change::named || change == UndoManager::Change::grouped)
        return;
    const bool edited = isDocumentEdited();
    updateWindowTitle();
    // Every edit starts the quiet spell after which the edits are saved in place again.
    if (edited && fileURL_)
        autosaveTimer_->start();
    else if (!edited)
        autosaveTimer_->stop();
    Q_EMIT editedChanged(edited);
}

void TableDocument::markSaved() { undoManager_.markSavedPosition(positionBeingWritten()); }

UndoManager::Position TableDocument::positionBeingWritten()
{
    undoManager_.endEventGroup();
    return undoManager_.position();
}

void TableDocument::updateWindowTitle()
{
    if (window_)
        window_->updateWindowTitle();
}

void TableDocument::runWaiting()
{
    if (!isIdle())
        return;
    if (std::exchange(waiting_.closeAfterWrite, false)) {
        if (!close() && !isClosePending())
            Q_EMIT closeAbandoned();
        return;
    }
    if (alertsUp_ == 0 && std::exchange(waiting_.closeOnceAnswered, false)) {
        close();
        return;
    }
    if (alertsUp_ == 0 && std::exchange(waiting_.autosave, false) && fileURL_ && isDocumentEdited())
        // After the quiet spell again.
        autosaveTimer_->start();
    if (std::exchange(waiting_.fileCheck, false))
        checkFileOnDisk();
    for (const auto& exportNow : std::exchange(waiting_.exports, {}))
        exportNow();
}

void TableDocument::alertAnswered()
{
    --alertsUp_;
    runWaiting();
}

void TableDocument::askUser(const DocumentAlert& alert, AsksUser::Answered then)
{
    alertShown();
    environment_.asks.ask(alert, windowForSheet(),
                          [document = QPointer<TableDocument>(this), then = std::move(then)](std::optional<std::size_t> answer) {
                              if (!document)
                                  return;
                              --document->alertsUp_;
                              if (then)
                                  then(answer);
                              // Once the answer has been acted on.
                              if (document)
                                  document->runWaiting();
                          });
}

void TableDocument::chooseSaveLocation(const SaveLocationRequest& request, AsksUser::SaveLocationChosen then)
{
    alertShown();
    environment_.asks.chooseSaveLocation(
        windowForSheet(), request,
        [document = QPointer<TableDocument>(this), then = std::move(then)](std::optional<ChosenFile> chosen) {
            if (!document)
                return;
            --document->alertsUp_;
            then(std::move(chosen));
            if (document)
                document->runWaiting();
        });
}

void TableDocument::showError(const std::exception_ptr& error)
{
    alertShown();
    ErrorAlert(error, environment_.shell.alerts, environment_.shell.emailer)
        .runModal([document = QPointer<TableDocument>(this)] {
            if (document)
                document->alertAnswered();
        });
}

void TableDocument::showFailure(const std::exception_ptr& error, FileOperation operation, const std::filesystem::path& path)
{
    if (const auto alert = fileFailureAlert(error, operation, path))
        askUser(*alert, {});
    else
        showError(error);
}

void TableDocument::cancelFieldEditing()
{
    if (window_)
        window_->cancelEditing();
}
