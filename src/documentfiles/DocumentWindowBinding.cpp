#include "documentfiles/DocumentWindowBinding.h"

#include "documentfiles/DialogsOnWindow.h"
#include "documentfiles/DocumentWindowRoutes.h"
#include "documentfiles/ResizeTableDialog.h"
#include "documentfiles/TableDocument.h"
#include "documents/DocumentPresenter.h"
#include "interaction/TableEventHandler.h"
#include "presenters/SelectionPresenter.h"
#include "presenters/TablePresenter.h"
#include "shell/TextAsWritten.h"
#include "utilities/VisibleText.h"
#include "platform/BlockedWindowCloseRequests.h"
#include "window/ClipboardPasteboard.h"
#include "window/GridView.h"
#include "window/HeldBackRowsProgress.h"
#include "window/NoContentView.h"
#include "window/TableWindowParts.h"

#include <QMainWindow>
#include <QTimer>

DocumentWindowBinding::DocumentWindowBinding(TableDocument& document, const ShellServices& shell,
                                             TableCellFontSizeController& cellFontSize)
    : document_(document), settings_(shell.settings)
{
    DocumentStore& documentStore = document_.store();
    windowController_ = std::make_shared<TableWindowController>(cellFontSize);
    windowController_->setStore(&documentStore);
    windowController_->setUndoManager(&document_.undoManager());
    windowController_->setSettings(shell.settings);
    windowController_->setSelectedTabMemory(shell.settings, document_.fileURL());
    windowController_->setDelegate(this);
    documentPresenter_ = std::make_unique<DocumentPresenter>(windowController_);
    tablePresenter_ = std::make_unique<TablePresenter>(*windowController_);
    selectionPresenter_ = std::make_unique<SelectionPresenter>(*windowController_);
    showUserNotification_ = std::make_unique<ShowUserNotification>(UserNotificationPresenter(*windowController_),
                                                                   shell.settings, shell.notifications);
    windowRoutes_ = std::make_unique<DocumentWindowRoutes>(document_, *this, AppSettings(shell.settings));
    eventHandler_ = std::make_unique<TableEventHandler>(
        documentStore, TableEventHandler::Services{*windowRoutes_, *windowRoutes_, std::make_shared<ClipboardPasteboard>(),
                                                   AppSettings(shell.settings),
                                                   [this](const RefusedPaste& refused) { windowController_->refusePaste(refused); }});
    windowController_->setEventHandler(eventHandler_.get());
}

DocumentWindowBinding::~DocumentWindowBinding()
{
    windowController_->setDelegate(nullptr);
    windowController_->setEventHandler(nullptr);
    windowController_->setUndoManager(nullptr);
    for (StoreSubscriber<DocumentState>* subscriber : windowSubscribers())
        if (subscriber)
            document_.store().unsubscribe(*subscriber);
}

QWidget* DocumentWindowBinding::windowForSheet() const
{
    return windowController_->isWindowLoaded() ? &windowController_->window() : nullptr;
}

void DocumentWindowBinding::showWindow()
{
    QMainWindow& window = windowController_->window();
    if (!dialogs_)
        dialogs_ = std::make_unique<DialogsOnWindow>(
            window, keysIntoDialogs_,
            DialogsOnWindow::Told{[this] { document_.giveUpWaitingClose(); }, [this] { document_.dialogGone(); }});
    if (!blockedCloseRequests_)
        blockedCloseRequests_ = std::make_unique<BlockedWindowCloseRequests>(window, [this] {
            document_.close();
            return true;
        });
    updateWindowTitle();
    windowController_->showWindow();
    bringForward();
}

std::vector<StoreSubscriber<DocumentState>*> DocumentWindowBinding::windowSubscribers() const
{
    return {documentPresenter_.get(), tablePresenter_.get(), selectionPresenter_.get(), eventHandler_.get()};
}

void DocumentWindowBinding::tableWindowDidLoad(TableWindowController&)
{
    for (StoreSubscriber<DocumentState>* subscriber : windowSubscribers())
        document_.store().subscribe(*subscriber);
}

void DocumentWindowBinding::tableWindowWillClose(TableWindowController&)
{
    for (StoreSubscriber<DocumentState>* subscriber : windowSubscribers())
        document_.store().unsubscribe(*subscriber);
    document_.windowClosed();
}

bool DocumentWindowBinding::tableWindowShouldClose(TableWindowController&) { return document_.shouldClose(); }

QString DocumentWindowBinding::windowTitle() const
{
    // "[*]" marks where the window shows that it is modified.
    return windowTitleAsWritten(QString::fromStdString(visibletext::shownName(document_.displayName()))) +
           QStringLiteral("[*]");
}

void DocumentWindowBinding::updateWindowTitle()
{
    QWidget* window = windowForSheet();
    if (!window)
        return;
    window->setWindowTitle(windowTitle());
    window->setWindowModified(document_.isDocumentEdited());
}

void DocumentWindowBinding::showNotification(const UserNotification& notification)
{
    showUserNotification_->show(notification);
}

bool DocumentWindowBinding::commitEditing() { return windowController_->commitEditing(); }

void DocumentWindowBinding::cancelEditing() { windowController_->cancelEditing(); }

void DocumentWindowBinding::fileChanged() { windowController_->setSelectedTabMemory(settings_, document_.fileURL()); }

void DocumentWindowBinding::askForRenderOptions(DocumentType type, MarkdownTableVariant initialVariant,
                                                std::function<void(std::optional<SerializerRenderOptions>)> chosen)
{
    windowRoutes_->askForRenderOptions(type, ExportAction::saveFile, initialVariant, std::move(chosen));
}

void DocumentWindowBinding::holdGridProgress(bool held)
{
    if (TableWindowParts* parts = windowController_->parts())
        parts->grid().rowsProgress().setShowsDialog(!held);
}

bool DocumentWindowBinding::whenGridCaughtUp(QObject& context, std::function<void()> caughtUp)
{
    TableWindowParts* parts = windowController_->parts();
    if (!parts || !parts->grid().isCatchingUp())
        return false;
    connect(&parts->grid(), &GridView::caughtUp, &context, std::move(caughtUp));
    return true;
}

void DocumentWindowBinding::prepareForRead(std::function<std::string()> sampleText)
{
    if (TableWindowParts* parts = windowController_->parts()) {
        parts->grid().prepareToMeasure(std::move(sampleText));
        parts->noContentView().setBusy(true);
    }
}

void DocumentWindowBinding::readEnded()
{
    if (TableWindowParts* parts = windowController_->parts())
        parts->noContentView().setBusy(false);
}

void DocumentWindowBinding::bringForward()
{
    if (dialogs_)
        dialogs_->bringForward();
    else if (QWidget* window = windowForSheet()) {
        window->raise();
        window->activateWindow();
    }
}

bool DocumentWindowBinding::whenDialogAnswered(std::function<void(bool answered)> ended)
{
    return dialogs_ && dialogs_->waitForAnswer(std::move(ended));
}

bool DocumentWindowBinding::isDialogUp() const { return dialogs_ && dialogs_->isModalDialogUp(); }

bool DocumentWindowBinding::closeWindow()
{
    QWidget* window = windowForSheet();
    return window && window->close();
}

void DocumentWindowBinding::pickTableSize(const TableSize& initialSize, std::function<void(std::optional<TableSize>)> callback)
{
    resizeDialog_ = std::make_unique<ResizeTableDialog>(windowForSheet(), initialSize);
    connect(resizeDialog_.get(), &ResizeTableDialog::answered, this,
            [this, dialog = resizeDialog_.get(), callback = std::move(callback)](std::optional<TableSize> size) {
                // Let go of the dialog once its button's signal has returned.
                QTimer::singleShot(0, this, [this, dialog] {
                    if (resizeDialog_.get() == dialog)
                        resizeDialog_.reset();
                });
                callback(size);
            });
    resizeDialog_->open();
}
