#pragma once

#include "interaction/ContextMenuCommands.h"
#include "interaction/DispatchesTableActions.h"
#include "interaction/ForwardUserInterfaceEvents.h"
#include "interaction/TableInteractionController.h"
#include "presenters/TableCommand.h"
#include "presenters/TableViewModelSource.h"
#include "state/CallbackList.h"
#include "state/UndoManager.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include <QPointer>

class DispatchInterfaceEvents;
class QAction;
class QMainWindow;
class SelectionSource;
class SettingsStore;

// The clipboard and whole-table commands of the window, as QActions next to the table commands.
struct ClipboardActions {
    QAction* undo = nullptr;
    QAction* redo = nullptr;
    QAction* copy = nullptr;
    QAction* cut = nullptr;
    QAction* paste = nullptr;
    QAction* pasteToReplaceTable = nullptr;
    QAction* copyTable = nullptr;
    QAction* copyTableAsMarkdown = nullptr;
    QAction* copyTableAsTabular = nullptr;
    QAction* copyTableAsHTML = nullptr;
    QAction* copyTableAsLatex = nullptr;
    QAction* copyTableAsJSON = nullptr;
    QAction* resizeTable = nullptr;
    QAction* openFileWithDefaultEditor = nullptr;
};

// The window's commands that change the table, as the menus, the toolbar, the context menus
// and the key bindings share them: one QAction per table command, enabled by its item's one
// rule and doing nothing when the rule refuses (a shortcut fires even on a disabled-looking
// menu), plus the clipboard commands, which go to the document's event handler through the
// forwarder. It is the window's view of what the grid shows: the controller hands it every
// view model and calls updateEnabled after every state.
class WindowCommands : public DispatchesTableActions {
public:
    // `focusTable` ends the editing of a cell or heading and gives the grid the keyboard; it
    // answers false when an edit stays open, and the command then does nothing.
    WindowCommands(QMainWindow& window, DispatchInterfaceEvents& dispatcher, const SelectionSource& selection,
                   std::function<bool()> focusTable);

    ~WindowCommands() override;

    void setEventHandler(HandlesUserInterfaceEvents* handler) { forwarder_.setHandler(handler); }
    // The document's history, which Undo and Redo step through; none: both do nothing.
    void setUndoManager(UndoManager* undoManager);
    // The document's settings, which the keys read (auto-grow, Tab wrapping); none: the
    // process's standard store.
    void setSettings(std::shared_ptr<SettingsStore> settings) { settings_ = std::move(settings); }
    HandlesUserInterfaceEvents& eventForwarder() { return forwarder_; }

    TableViewModelSource& viewModelSource() { return viewModelSource_; }
    const SelectionSource& selection() const { return selection_; }
    TableInteractionController& interaction() { return interaction_; }
    ContextMenuCommands& contextMenuCommands() { return contextMenuCommands_; }

    // Ends an open cell or heading edit and gives the grid the keyboard; false while the edit
    // stays open (its text does not read).
    bool focusTable() const { return !focusTable_ || focusTable_(); }

    // Null for the commands the window itself carries out (editing, row numbers, printing).
    QAction* action(TableCommand command) const;
    const ClipboardActions& clipboard() const { return clipboard_; }

    // Enables every action by its rule and checks the alignment of the selected column.
    void updateEnabled();
    // An action of the window's owner that needs a table, as Export does: enabled only while the
    // window shows one.
    void enableWhileTableShown(QAction* action);

    void dispatch(const TableAction& action) override;

private:
    void makeTableActions(QMainWindow& window);
    void makeClipboardActions(QMainWindow& window);
    void step(bool back);

    DispatchInterfaceEvents& dispatcher_;
    const SelectionSource& selection_;
    TableViewModelSource viewModelSource_;
    ForwardUserInterfaceEvents forwarder_;
    TableInteractionController interaction_;
    ContextMenuCommands contextMenuCommands_;
    std::map<TableCommand, QAction*> actions_;
    ClipboardActions clipboard_;
    std::vector<QPointer<QAction>> needTable_;
    std::function<bool()> focusTable_;
    UndoManager* undoManager_ = nullptr;
    std::optional<ObserverToken> undoObserver_;
    std::shared_ptr<SettingsStore> settings_;
};

// What a table command's menu item reads, and the shorter label of its toolbar button.
struct CommandTitles {
    const char* menuTitle;
    const char* toolbarLabel;
};
CommandTitles commandTitles(TableCommand command);
