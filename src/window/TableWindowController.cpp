#include "window/TableWindowController.h"

#include "interaction/TableEventHandler.h"
#include "shell/MenuCommands.h"
#include "shell/RowNumbersMenuToggle.h"
#include "state/NotUndoable.h"
#include "window/AppendButtons.h"
#include "window/Beep.h"
#include "window/DocumentTabBar.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/InputRefusal.h"
#include "window/MenuBarKeyboardReturn.h"
#include "window/NoContentView.h"
#include "window/NoticeStrip.h"
#include "window/RowNumberColumn.h"
#include "window/SelectedTabMemory.h"
#include "window/TabBarController.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowFieldEditors.h"
#include "window/WindowInteraction.h"
#include "window/WindowMenus.h"
#include "window/WindowOwnCommands.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QPointer>

namespace {

std::int64_t lastWindowNumber = 0;

} // namespace

TableWindowController::TableWindowController(TableCellFontSizeController& fontSize)
    : windowID_{++lastWindowNumber}, fontSize_(fontSize)
{
}

TableWindowController::~TableWindowController() = default;

void TableWindowController::setStore(DocumentStore* store)
{
    store_ = store;
    if (parts_)
        parts_->dispatcher().setStore(store);
}

void TableWindowController::setDelegate(TableWindowControllerDelegate* delegate)
{
    delegate_ = delegate;
    if (windowAlreadyLoaded_ && delegate_)
        delegate_->tableWindowDidLoad(*this);
}

void TableWindowController::setSelectedTabMemory(std::shared_ptr<SettingsStore> settings,
                                                 std::optional<std::filesystem::path> documentFile)
{
    // The same file again (read anew after a change on disk) keeps what the memory has seen.
    if (selectedTabMemory_ && settings && documentFile && selectedTabMemory_->key() == SelectedTabMemory::key(*documentFile))
        return;
    selectedTabMemory_.reset();
    if (settings && documentFile)
        selectedTabMemory_ = std::make_unique<SelectedTabMemory>(std::move(settings), std::move(*documentFile));
}

void TableWindowController::setEventHandler(HandlesUserInterfaceEvents* handler)
{
    eventHandler_ = handler;
    if (interaction_)
        interaction_->setEventHandler(handler);
}

void TableWindowController::setUndoManager(UndoManager* undoManager)
{
    undoManager_ = undoManager;
    if (interaction_)
        interaction_->commands().setUndoManager(undoManager);
}

void TableWindowController::setSettings(std::shared_ptr<SettingsStore> settings)
{
    settings_ = std::move(settings);
    if (interaction_)
        interaction_->commands().setSettings(settings_);
}

QMainWindow& TableWindowController::window()
{
    if (!parts_)
        loadWindow();
    return parts_->window();
}

void TableWindowController::showWindow()
{
    QMainWindow& shown = window();
    shown.show();
    shown.raise();
    shown.activateWindow();
}

void TableWindowController::loadWindow(const std::function<void(QMainWindow&)>& addCommands)
{
    if (parts_)
        return;
    parts_ = std::make_unique<TableWindowParts>(fontSize_);
    QObject::connect(&parts_->window(), &TableMainWindow::closing, &parts_->window(), [this] { windowWillClose(); });
    parts_->window().setCloseCheck([this] { return windowShouldClose(); });
    parts_->dispatcher().setStore(store_);
    GridView& grid = parts_->grid();
    rowNumbers_ = std::make_unique<RowNumberColumn>(parts_->window(), grid);
    WindowActions& actions = parts_->actions();
    actions.toggleRowNumbers = rowNumbers_->toggleAction();
    actions.showRowNumbers = rowNumbers_->menuToggle()->showRowNumbersItem();
    actions.hideRowNumbers = rowNumbers_->menuToggle()->hideRowNumbersItem();
    interaction_ = std::make_unique<WindowInteraction>(*parts_, actions.toggleRowNumbers, [this] {
        if (!commitEditing())
            return false;
        parts_->grid().setFocus(Qt::OtherFocusReason);
        return true;
    });
    interaction_->setEventHandler(eventHandler_);
    fieldEditors_ = std::make_unique<WindowFieldEditors>(*parts_, interaction_->headingEditor());
    // Another tab is chosen only once every open edit has gone into the table it was made on.
    QObject::connect(&parts_->tabBarController(), &TabBarController::editingEndRequested, &parts_->window(), [this] {
        if (!commitEditing())
            parts_->tabBarController().refuseChoice();
    });
    QObject::connect(&parts_->tabBarController(), &TabBarController::renameLeavesKeyboard, &parts_->window(),
                     [this] { parts_->grid().setFocus(Qt::OtherFocusReason); });
    ownCommands_ = std::make_unique<WindowOwnCommands>(*parts_, *fieldEditors_, fontSize_);
    new AppendButtons(parts_->window(), grid, *interaction_->commands().action(TableCommand::appendColumn),
                      *interaction_->commands().action(TableCommand::appendRow));
    interaction_->commands().setUndoManager(undoManager_);
    interaction_->commands().setSettings(settings_);
    rowNumbers_->setShowRowNumbers(false);
    auto* menuCommands = new MenuCommands(parts_->window());
    registerWindowCommands(*menuCommands, interaction_->commands(), actions);
    if (addCommands)
        addCommands(parts_->window());
    if (QMenu* edit = buildMenuBar(parts_->window(), *menuCommands).edit)
        keepEditingItemTitle(*edit, actions);
    new MenuBarKeyboardReturn(parts_->window(), grid);
    windowDidLoad();
}

void TableWindowController::updateActions()
{
    if (ownCommands_)
        ownCommands_->updateEnabled();
}

void TableWindowController::windowDidLoad()
{
    if (windowAlreadyLoaded_)
        return;
    windowAlreadyLoaded_ = true;
    if (delegate_)
        delegate_->tableWindowDidLoad(*this);
    parts_->grid().setFocus(Qt::OtherFocusReason);
}

bool TableWindowController::windowShouldClose()
{
    // A window closes only once its open edits have gone into the table, before the document is
    // asked whether it holds unsaved edits: a tab's new title is dispatched at once, and a cell
    // text that does not read keeps the window, the editor and its note, as it keeps them on a
    // tab switch.
    parts_->tabBarController().commitRenamingNow();
    if (!commitEditing())
        return false;
    return !delegate_ || delegate_->tableWindowShouldClose(*this);
}

void TableWindowController::windowWillClose()
{
    if (delegate_)
        delegate_->tableWindowWillClose(*this);
}

void TableWindowController::display(const std::optional<std::vector<std::string>>& tableTitles,
                                    std::int64_t selectedTableIndex)
{
    if (!parts_)
        return;
    parts_->tabBarController().display(tableTitles, selectedTableIndex);
    tabsShown(tableTitles, selectedTableIndex);
}

void TableWindowController::displaySelectedTable(const std::optional<std::vector<std::string>>& sameTitles,
                                                 std::int64_t selectedTableIndex)
{
    if (!parts_)
        return;
    parts_->tabBarController().displaySelectedTable(sameTitles, selectedTableIndex);
    tabsShown(sameTitles, selectedTableIndex);
}

void TableWindowController::tabsShown(const std::optional<std::vector<std::string>>& tableTitles, std::int64_t selectedTableIndex)
{
    parts_->dispatcher().display(tableTitles, selectedTableIndex);
    updateActions();
    if (selectedTabMemory_ && tableTitles)
        if (const auto restored = selectedTabMemory_->tabsShown(static_cast<std::int64_t>(tableTitles->size()), selectedTableIndex);
            restored && store_)
            // Once the store has told every subscriber of the state shown.
            store_->afterPublishing([this, index = *restored] {
                store_->dispatch(NotUndoable(DocumentAction::SelectTable{Locator{index}}));
            });
}

void TableWindowController::display(const TableContentViewModel& viewModel, const TableContentChanges& changes)
{
    if (!parts_)
        return;
    interaction_->display(viewModel);
    GridView& grid = parts_->grid();
    if (viewModel.isEmpty()) {
        rowNumbers_->setShowRowNumbers(false);
        parts_->tabBar().hide();
        grid.display(viewModel, changes);
        grid.hide();
        parts_->noContentView().showOver(parts_->content());
    } else {
        grid.show();
        grid.display(viewModel, changes);
        parts_->noContentView().remove();
        if (!grid.isEditingCell() && !parts_->tabBarController().renameEditor() && parts_->window().isActiveWindow())
            grid.setFocus(Qt::OtherFocusReason);
    }
    // The changed columns are fitted once the selection and every other part of the window show
    // this state, so that their widths and the scrolling to the selection agree.
    const auto fitChangedColumns = [grid = QPointer<GridView>(&grid)] {
        if (grid)
            grid->fitChangedColumns();
    };
    if (store_)
        store_->afterPublishing(fitChangedColumns);
    else
        fitChangedColumns();
    updateActions();
}

void TableWindowController::display(const SelectionViewModel& viewModel)
{
    if (!parts_)
        return;
    parts_->selectionSource().display(viewModel);
    // The grid scrolls before the outline moves: a scroll shifts the pixels already painted only
    // while no part of the grid waits to be painted anew, which a moved outline does.
    if (viewModel.selection) {
        const Coordinates origin = viewModel.selection->cellSelection.coordinates();
        GridView& grid = parts_->grid();
        const QModelIndex index = grid.gridModel().index(static_cast<int>(origin.row.offset()),
                                                         static_cast<int>(origin.column.offset()));
        if (index.isValid() && !grid.isEditingCell())
            grid.scrollTo(index);
    }
    interaction_->selectionChanged();
}

void TableWindowController::display(const std::string& message)
{
    window();
    interaction_->noticeStrip().display(message);
}

bool TableWindowController::commitEditing()
{
    return !fieldEditors_ || fieldEditors_->commit();
}

void TableWindowController::cancelEditing()
{
    if (fieldEditors_)
        fieldEditors_->cancel();
}

void TableWindowController::refusePaste(const RefusedPaste& refused)
{
    if (!parts_) {
        beep();
        return;
    }
    const EditingConfiguration configuration = editingConfigurationOf(refused.kind);
    parts_->grid().refuseAt(refused.cell, whyTheTextDoesNotRead(configuration, QString::fromStdString(refused.text)));
}
