#pragma once

#include "documentfiles/DocumentWindow.h"
#include "model/TableSize.h"
#include "shell/ShellServices.h"
#include "shell/UserNotification.h"
#include "state/DocumentStore.h"
#include "window/TableWindowController.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class BlockedWindowCloseRequests;
class QAction;
class DialogsOnWindow;
class DocumentPresenter;
class DocumentWindowRoutes;
class QWidget;
class ResizeTableDialog;
class SelectionPresenter;
class TableCellFontSizeController;
class TableDocument;
class TableEventHandler;
class TablePresenter;

// The window of one document and what joins it to the document's store: the window
// controller, the presenters that draw the store's states in it, the event handler of its
// commands, its in-window notices and the dialogs shown on it. Made once by whoever shows the
// document, and handed to it: it lives as long as the document. The presenters and the event
// handler hear the store from the moment the window has loaded until it closes; a close of the
// window asks the document (once the window's open edit is in the store), and the document is
// told once it has closed. It is all the document knows of its window (DocumentWindow).
class DocumentWindowBinding : public QObject, public TableWindowControllerDelegate, public DocumentWindow {
    Q_OBJECT

public:
    // The window controller and its collaborators, the window not yet loaded.
    DocumentWindowBinding(TableDocument& document, const ShellServices& shell, TableCellFontSizeController& cellFontSize);
    ~DocumentWindowBinding() override;

    TableWindowController& windowController() const { return *windowController_; }
    // Loads the window if need be and shows it, raised and active, with the document's title.
    void showWindow();
    // The window's own keys that every dialog shown on it carries (its Close, the application's
    // Quit): handed over as the window is loaded, before it first shows.
    void carryIntoDialogs(std::vector<QAction*> keys) { keysIntoDialogs_ = std::move(keys); }
    // The window's commands that need the whole table, the clipboard or a dialog.
    DocumentWindowRoutes& routes() const { return *windowRoutes_; }

    QWidget* windowForSheet() const override;
    bool commitEditing() override;
    void cancelEditing() override;
    // The document's name, and whether it has unsaved edits, in the window's title.
    void updateWindowTitle() override;
    // The window remembers the selected tab for the document's file.
    void fileChanged() override;
    void showNotification(const UserNotification& notification) override;
    void askForRenderOptions(DocumentType type, MarkdownTableVariant initialVariant,
                             std::function<void(std::optional<SerializerRenderOptions>)> chosen) override;
    void holdGridProgress(bool held) override;
    bool whenGridCaughtUp(QObject& context, std::function<void()> caughtUp) override;
    void prepareForRead(std::function<std::string()> sampleText) override;
    void readEnded() override;
    void bringForward() override;
    bool whenDialogAnswered(std::function<void(bool answered)> ended) override;
    bool isDialogUp() const override;
    bool closeWindow() override;
    // The resize dialog on the window, prefilled with the size; the callback hears the new
    // size, or none when the dialog was cancelled.
    void pickTableSize(const TableSize& initialSize, std::function<void(std::optional<TableSize>)> callback);
    ResizeTableDialog* resizeDialog() const { return resizeDialog_.get(); }

    void tableWindowDidLoad(TableWindowController& controller) override;
    bool tableWindowShouldClose(TableWindowController& controller) override;
    void tableWindowWillClose(TableWindowController& controller) override;

    // The title with Qt's mark for an edited window.
    QString windowTitle() const;

private:
    // What the window's loading subscribes to the store, in the order they hear of each state:
    // the table presenter before the selection presenter, so the highlight lands on the new grid.
    std::vector<StoreSubscriber<DocumentState>*> windowSubscribers() const;

    TableDocument& document_;
    std::shared_ptr<SettingsStore> settings_;
    std::shared_ptr<TableWindowController> windowController_;
    std::unique_ptr<DocumentPresenter> documentPresenter_;
    std::unique_ptr<TablePresenter> tablePresenter_;
    std::unique_ptr<SelectionPresenter> selectionPresenter_;
    std::unique_ptr<ShowUserNotification> showUserNotification_;
    std::unique_ptr<ResizeTableDialog> resizeDialog_;
    std::unique_ptr<DocumentWindowRoutes> windowRoutes_;
    std::unique_ptr<TableEventHandler> eventHandler_;
    // The dialogs shown on the window, which carry its Close and Quit; a close waits for them.
    std::vector<QAction*> keysIntoDialogs_;
    std::unique_ptr<DialogsOnWindow> dialogs_;
    // The window system's close of the window, while a dialog of the window blocks it, is asked
    // of the document as any close, which waits for the dialog.
    std::unique_ptr<BlockedWindowCloseRequests> blockedCloseRequests_;
};
