#pragma once

#include "documents/DocumentPresenter.h"
#include "presenters/DisplaysSelection.h"
#include "presenters/DisplaysTable.h"
#include "shell/UserNotification.h"
#include "state/DocumentStore.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QMainWindow;
struct RefusedPaste;
class RowNumberColumn;
class SelectedTabMemory;
class SettingsStore;
class TableWindowController;
class TableCellFontSizeController;
class TableWindowParts;
class WindowFieldEditors;
class WindowInteraction;
class WindowOwnCommands;

// The commands of a window that need the whole table, the clipboard or a dialog (copy, paste,
// resize, prune, open externally, ...). The document makes the one handler of its window.
class HandlesUserInterfaceEvents;

// What a window tells its document: it has loaded (the document subscribes its presenters and
// event handler, so the window shows the current state at once) and it is closing (the
// document unsubscribes them). Neither may destroy the controller while it runs. Asked whether
// the window may close, the document answers once the window's open edit has gone into the
// store; without a delegate the window closes.
class TableWindowControllerDelegate {
public:
    virtual ~TableWindowControllerDelegate() = default;
    virtual void tableWindowDidLoad(TableWindowController& controller) = 0;
    virtual bool tableWindowShouldClose(TableWindowController&) { return true; }
    virtual void tableWindowWillClose(TableWindowController& controller) = 0;
};

// A window's number: the first window of the process is 1, the next 2; numbers are never
// reused. Header editing tags its notices with it so that each window hears only its own.
struct WindowID {
    std::int64_t identifier = 0;
    friend bool operator==(const WindowID&, const WindowID&) = default;
};

// The controller of one document window: a QMainWindow with the tab bar, the grid and the
// empty-state view. It is the one view of the document's presenters and hands what they show
// to the window's parts; it builds the window and its roles, each in its own class: the
// interaction (table commands, toolbar, menus), the field editors, the window's own commands
// and the row-number column.
//
// Use: make it (with make_shared when a presenter is to hold it), give it the store, the
// delegate and the event handler, then call loadWindow() and showWindow(). A window not loaded
// yet is built on the first call of window() or showWindow(); then the delegate hears
// tableWindowDidLoad. A close of the window, whoever asks for it, goes through one ordered
// check: the open edit (a cell, a heading or a tab's title) goes into the store first - a cell
// text that does not read refuses the close - then the delegate decides (tableWindowShouldClose).
// A close let through tells the delegate tableWindowWillClose; the window itself lives as long
// as the controller, which the document owns. Main thread only.
class TableWindowController : public DisplaysTableDocument,
                              public DisplaysTable,
                              public DisplaysSelection,
                              public DisplaysUserNotification {
public:
    // The font size controller is shared by all windows of the application.
    explicit TableWindowController(TableCellFontSizeController& fontSize);
    ~TableWindowController() override;

    TableWindowController(const TableWindowController&) = delete;
    TableWindowController& operator=(const TableWindowController&) = delete;

    WindowID windowID() const { return windowID_; }

    // The document's store; set before the window is shown. Not owned.
    void setStore(DocumentStore* store);
    DocumentStore* store() const { return store_; }

    // Held weakly. Set after the window has loaded, the new delegate hears tableWindowDidLoad
    // at once.
    void setDelegate(TableWindowControllerDelegate* delegate);
    TableWindowControllerDelegate* delegate() const { return delegate_; }

    // Where the window keeps its document file's selected tab, restored when a window of the
    // same file shows its tabs the first time; none for a document without a file. Set before
    // the window is shown, and again when the document's file changes (read behind the shown
    // window, saved under another name).
    void setSelectedTabMemory(std::shared_ptr<SettingsStore> settings, std::optional<std::filesystem::path> documentFile);

    // Not owned; none until the document makes one.
    void setEventHandler(HandlesUserInterfaceEvents* handler);
    HandlesUserInterfaceEvents* eventHandler() const { return eventHandler_; }
    // The document's history for Undo and Redo. Not owned; none until the document sets it.
    void setUndoManager(UndoManager* undoManager);
    // The document's settings, which the window's keys read; none: the process's standard store.
    void setSettings(std::shared_ptr<SettingsStore> settings);

    // Builds the window. Its parts register their commands for the menus, then `addCommands`
    // registers those of the document and the application (MenuCommands::of the window), and
    // the menu bar is built from them all. Does nothing once the window is built.
    void loadWindow(const std::function<void(QMainWindow&)>& addCommands = {});
    // The window, built on first use.
    QMainWindow& window();
    bool isWindowLoaded() const { return windowAlreadyLoaded_; }
    void showWindow();

    // DisplaysTableDocument: the tab titles and the selected tab.
    void display(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex) override;
    void displaySelectedTable(const std::optional<std::vector<std::string>>& sameTitles, std::int64_t selectedTableIndex) override;
    // DisplaysTable: the grid's view model and what changed, or the empty-state view.
    void display(const TableContentViewModel& viewModel, const TableContentChanges& changes) override;
    // DisplaysSelection
    void display(const SelectionViewModel& viewModel) override;
    // DisplaysUserNotification: a notice inside the window.
    void display(const std::string& message) override;

    // Ends the editing of a cell or heading, dispatching its change (none for unchanged text).
    // A cell text that does not read as the cell's kind beeps and stays in its open editor
    // (false): a save then writes the cell's stored value and the user still sees the typed
    // text; a close of the window is refused, so the window stays with the editor open.
    bool commitEditing();
    // Ends the editing of a cell or heading without a change.
    void cancelEditing();
    // A paste the event handler refused: the beep, and a note below the cell saying why.
    void refusePaste(const RefusedPaste& refused);

    // The window's parts, for the interaction code and tests; null before the window loaded.
    TableWindowParts* parts() const { return parts_.get(); }
    // The commands, toolbar, context menus, selection outline and notice strip; null before
    // the window loaded.
    WindowInteraction* interaction() const { return interaction_.get(); }
    // The window's roles; null before the window loaded.
    WindowFieldEditors* fieldEditors() const { return fieldEditors_.get(); }
    WindowOwnCommands* ownCommands() const { return ownCommands_.get(); }
    RowNumberColumn* rowNumbers() const { return rowNumbers_.get(); }

private:
    void windowDidLoad();
    // The one check a close asks: the open edit, then the delegate.
    bool windowShouldClose();
    void windowWillClose();
    void updateActions();
    // What follows the tab bar's showing of the titles and the selected table.
    void tabsShown(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex);

    WindowID windowID_;
    DocumentStore* store_ = nullptr;
    TableWindowControllerDelegate* delegate_ = nullptr;
    HandlesUserInterfaceEvents* eventHandler_ = nullptr;
    UndoManager* undoManager_ = nullptr;
    std::shared_ptr<SettingsStore> settings_;
    TableCellFontSizeController& fontSize_;
    std::unique_ptr<SelectedTabMemory> selectedTabMemory_;
    bool windowAlreadyLoaded_ = false;
    // The roles outlive the parts: the window's actions and menus refer to them until the
    // window is gone.
    std::unique_ptr<RowNumberColumn> rowNumbers_;
    std::unique_ptr<WindowInteraction> interaction_;
    std::unique_ptr<WindowFieldEditors> fieldEditors_;
    std::unique_ptr<WindowOwnCommands> ownCommands_;
    std::unique_ptr<TableWindowParts> parts_;
};
