#include "documentfiles/TableDocument.h"

#include "documentfiles/BackgroundWork.h"
#include "documentfiles/DocumentFileWatcher.h"
#include "documentfiles/DocumentWindowRoutes.h"
#include "documentfiles/ResizeTableDialog.h"
#include "documents/DocumentPresenter.h"
#include "interaction/TableEventHandler.h"
#include "presenters/SelectionPresenter.h"
#include "presenters/TablePresenter.h"
#include "presenters/TablePresenterSequence.h"
#include "shell/ErrorAlert.h"
#include "shell/ErrorHandler.h"
#include "shell/Logger.h"
#include "window/Beep.h"
#include "window/ClipboardPasteboard.h"

#include <QCloseEvent>
#include <QMainWindow>
#include <QTimer>

TableDocument::TableDocument(DocumentEnvironment environment, QObject* parent)
    : QObject(parent), environment_(std::move(environment)),
      watcher_(std::make_unique<DocumentFileWatcher>([this] { checkFileOnDisk(); }, this)),
      autosaveTimer_(std::make_unique<QTimer>())
{
    autosaveTimer_->setSingleShot(true);
    autosaveTimer_->setInterval(autosaveDelayMilliseconds);
    connect(autosaveTimer_.get(), &QTimer::timeout, this, [this] { autosave(); });
    undoToken_ = undoManager_.addObserver([this](UndoManager::Change change) { historyChanged(change); });
}

TableDocument::~TableDocument()
{
    undoManager_.removeObserver(undoToken_);
    if (windowController_) {
        windowController_->setDelegate(nullptr);
        windowController_->setEventHandler(nullptr);
        windowController_->setUndoManager(nullptr);
        if (windowController_->isWindowLoaded())
            windowController_->window().removeEventFilter(this);
    }
    if (store_) {
        for (StoreSubscriber<DocumentState>* subscriber :
             std::initializer_list<StoreSubscriber<DocumentState>*>{documentPresenter_.get(), tablePresenterSequence_.get(),
                                                                    eventHandler_.get()})
            if (subscriber)
                store_->unsubscribe(*subscriber);
    }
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
    return fileURL_ ? fileURL_->filename().string() : untitledName_;
}

void TableDocument::setUntitledName(std::string name)
{
    untitledName_ = std::move(name);
    updateWindowTitle();
}

QString TableDocument::windowTitle() const { return QString::fromStdString(displayName()) + QStringLiteral("[*]"); }

QWidget* TableDocument::windowForSheet() const
{
    return windowController_ && windowController_->isWindowLoaded() ? &windowController_->window() : nullptr;
}

void TableDocument::makeWindowControllers()
{
    if (windowController_)
        return;
    DocumentStore& documentStore = store();
    windowController_ = std::make_shared<TableWindowController>();
    windowController_->setStore(&documentStore);
    windowController_->setUndoManager(&undoManager_);
    windowController_->setSelectedTabMemory(environment_.shell.settings, fileURL_);
    windowController_->setDelegate(this);
    documentPresenter_ = std::make_unique<DocumentPresenter>(windowController_);
    tablePresenter_ = std::make_unique<TablePresenter>(*windowController_);
    selectionPresenter_ = std::make_unique<SelectionPresenter>(*windowController_);
    tablePresenterSequence_ = std::make_unique<TablePresenterSequence>(*tablePresenter_, *selectionPresenter_);
    showUserNotification_ = std::make_unique<ShowUserNotification>(
        UserNotificationPresenter(*windowController_), environment_.shell.settings, environment_.shell.notifications);
    windowRoutes_ = std::make_unique<DocumentWindowRoutes>(*this, AppSettings(environment_.shell.settings));
    eventHandler_ = std::make_unique<TableEventHandler>(
        documentStore, TableEventHandler::Services{*windowRoutes_, *windowRoutes_, std::make_shared<ClipboardPasteboard>(),
                                                   AppSettings(environment_.shell.settings), [] { beep(); }});
    windowController_->setEventHandler(eventHandler_.get());
}

void TableDocument::showWindows()
{
    makeWindowControllers();
    QMainWindow& window = windowController_->window();
    window.installEventFilter(this);
    updateWindowTitle();
    windowController_->showWindow();
    window.raise();
    window.activateWindow();
}

void TableDocument::tableWindowDidLoad(TableWindowController&)
{
    store().subscribe(*documentPresenter_);
    store().subscribe(*tablePresenterSequence_);
    store().subscribe(*eventHandler_);
}

void TableDocument::tableWindowWillClose(TableWindowController&)
{
    store().unsubscribe(*documentPresenter_);
    store().unsubscribe(*tablePresenterSequence_);
    store().unsubscribe(*eventHandler_);
    autosaveTimer_->stop();
    watcher_->watch(std::nullopt);
    Q_EMIT closed();
}

bool TableDocument::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Close && watched == windowForSheet() && !shouldClose()) {
        event->ignore();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

bool TableDocument::shouldClose()
{
    if (busy_ || askingAboutChange_)
        return false;
    if (windowController_)
        windowController_->commitEditing();
    if (!isDocumentEdited())
        return true;
    // The autosave may have asked about a change on disk and reloaded: then nothing is lost.
    if (fileURL_ && (autosave() || !isDocumentEdited()))
        return true;
    const auto answer = environment_.asks.ask(saveChangesAlert(displayName()), windowForSheet());
    if (answer == std::size_t(0))
        return fileURL_ && lastAutosaveError_.empty() ? save() : saveAs();
    return answer == std::size_t(1);
}

bool TableDocument::close()
{
    if (windowForSheet())
        return windowForSheet()->close();
    if (!shouldClose())
        return false;
    Q_EMIT closed();
    return true;
}

bool TableDocument::autosaveScheduled() const { return autosaveTimer_->isActive(); }

void TableDocument::historyChanged(UndoManager::Change change)
{
    // The steps registered during one turn of the event loop form one undo group.
    if (change == UndoManager::Change::registered && !eventGroupClosePending_) {
        eventGroupClosePending_ = true;
        QTimer::singleShot(0, this, [this] {
            eventGroupClosePending_ = false;
            undoManager_.endEventGroup();
        });
    }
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

void TableDocument::markSaved()
{
    undoManager_.endEventGroup();
    undoManager_.markSavedPosition();
}

void TableDocument::updateWindowTitle()
{
    QWidget* window = windowForSheet();
    if (!window)
        return;
    window->setWindowTitle(windowTitle());
    window->setWindowModified(isDocumentEdited());
}

void TableDocument::showError(const std::exception_ptr& error)
{
    ErrorAlert(error, environment_.shell.alerts, environment_.shell.emailer).runModal();
}

void TableDocument::cancelFieldEditing()
{
    if (windowController_)
        windowController_->cancelEditing();
}

void TableDocument::pickTableSize(const TableSize& initialSize, std::function<void(std::optional<TableSize>)> callback)
{
    resizeDialog_ = std::make_unique<ResizeTableDialog>(
        windowForSheet(), initialSize, [this, callback = std::move(callback)](std::optional<TableSize> size) {
            // Let go of the dialog once its button's signal has returned.
            QTimer::singleShot(0, this, [this, dialog = resizeDialog_.get()] {
                if (resizeDialog_.get() == dialog)
                    resizeDialog_.reset();
            });
            callback(size);
        });
    resizeDialog_->open();
}
