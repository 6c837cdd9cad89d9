#pragma once

#include "interaction/DispatchesTableActions.h"
#include "interaction/HandlesUserInterfaceEvents.h"
#include "interaction/TableNavigation.h"
#include "presenters/ActionItemValidationSource.h"
#include "presenters/TableCommand.h"
#include "settings/AppSettings.h"

#include <functional>

// Carries out a window's table commands - from the menus, the toolbar, the key bindings and
// the cell editors - and the moves of its selection. Each command reads the selection and the
// shown table when it runs, is refused (silently) unless its item's enabling rule allows it,
// ends editing through the focus hook, and dispatches at most one table action, none when the
// action would change nothing; insertions then select the cell of the new row or column in
// the selection's column or row, removals the cell one step back. Nothing in the views changes here: the presenters redraw them from
// the store's next state.
//
// The clipboard commands forward to the document's event handler with the selection's cell;
// without a selection they do nothing (replacing the whole table is its own command).
// Main thread only.
class TableInteractionController {
public:
    // `settings` is asked at every move, so a changed setting counts at the next key.
    TableInteractionController(DispatchesTableActions& dispatcher, const SelectionSource& selection,
                               const TableViewModelSource& grid, std::function<NavigationSettings()> settings);

    // Not owned; none until the document made it.
    void setEventHandler(HandlesUserInterfaceEvents* handler) { eventHandler_ = handler; }
    // Called before every dispatch: the window makes the grid the focused view, which ends
    // the editing of a cell or heading. It answers false when an edit stays open because its
    // text does not read; the command or selection change then does nothing.
    void setFocusTable(std::function<bool()> focusTable) { focusTable_ = std::move(focusTable); }

    // The enabling rule of the command's item in the window's current state.
    bool isEnabled(TableCommand command) const;
    // Does nothing for a command the rule disables and for those of the window itself
    // (editing, row numbers, printing).
    void perform(TableCommand command);

    void navigate(NavigationCommand command);
    void selectCell(const CellSelection& cell);
    void deselectCells();
    // A click in the grid at 0-based positions: row -1 is the header; other negative
    // positions select nothing.
    void selectClicked(std::int64_t column, std::int64_t row);

    void copy();
    void cut();
    void paste();
    void copyColumn();
    // Only for a body cell.
    void copyRow();

private:
    std::optional<Selection> selection() const { return selection_.selection(); }
    // Ends an open edit and gives the grid the keyboard; false when the edit stays open (its
    // text does not read), and the command asking must then do nothing.
    bool focusTable();
    // False when an open edit could not end: nothing was dispatched.
    bool dispatchIfChanging(const TableAction& action);
    void insert(const TableAction& insertion, const CellSelection& onNewRowOrColumn);

    DispatchesTableActions& dispatcher_;
    const SelectionSource& selection_;
    const TableViewModelSource& grid_;
    ActionItemValidationSource validation_;
    std::function<NavigationSettings()> settings_;
    HandlesUserInterfaceEvents* eventHandler_ = nullptr;
    std::function<bool()> focusTable_;
};

// The two movement settings as the application settings hold them now.
NavigationSettings navigationSettings(const AppSettings& settings);
