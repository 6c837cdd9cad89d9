#include "window/TableWindowController.h"

#include "shell/RowNumbersMenuToggle.h"
#include "state/NotUndoable.h"
#include "state/SelectionAction.h"
#include "window/AppendButtons.h"
#include "window/Beep.h"
#include "window/CellLineEdit.h"
#include "window/DocumentTabBar.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/NoContentView.h"
#include "window/NoticeStrip.h"
#include "window/SelectedTabMemory.h"
#include "window/TabBarController.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowParts.h"
#include "window/WindowAction.h"
#include "window/WindowCommands.h"
#include "window/WindowInteraction.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QTimer>

namespace {

std::int64_t lastWindowNumber = 0;

} // namespace

TableWindowController::TableWindowController() : TableWindowController(TableCellFontSizeController::shared()) {}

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

void TableWindowController::loadWindow()
{
    parts_ = std::make_unique<TableWindowParts>(fontSize_);
    QObject::connect(&parts_->window(), &TableMainWindow::closing, &parts_->window(), [this] { windowWillClose(); });
    parts_->dispatcher().setStore(store_);
    GridView& grid = parts_->grid();
    QObject::connect(&grid, &QAbstractItemView::pressed, &grid, [this](const QModelIndex& index) { selectCell(index); });
    makeActions();
    interaction_ = std::make_unique<WindowInteraction>(*parts_, parts_->actions().toggleRowNumbers, [this] {
        commitEditing();
        parts_->grid().setFocus(Qt::OtherFocusReason);
    });
    interaction_->setEventHandler(eventHandler_);
    new AppendButtons(parts_->window(), grid, *interaction_->commands().action(TableCommand::appendColumn),
                      *interaction_->commands().action(TableCommand::appendRow));
    interaction_->commands().setUndoManager(undoManager_);
    showRowNumbers_ = false;
    applyShowRowNumbers();
    windowDidLoad();
}

void TableWindowController::makeActions()
{
    QMainWindow& window = parts_->window();
    WindowActions& actions = parts_->actions();
    actions.showNextTab = addWindowAction(window, QObject::tr("Show Next Tab"), {QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                                    [this] { showNextTab(); });
    actions.showPreviousTab = addWindowAction(window, QObject::tr("Show Previous Tab"),
                                        {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, [this] { showPreviousTab(); });
    actions.renameTable = addWindowAction(window, QObject::tr("Rename Table"), {}, [this] { startRenamingTable(); });
    actions.toggleRowNumbers = addWindowAction(window, QObject::tr("Row Numbers"), {}, [this] { toggleRowNumbers(); });
    actions.toggleRowNumbers->setCheckable(true);
    rowNumbersMenuToggle_ = new RowNumbersMenuToggle(&window);
    rowNumbersMenuToggle_->setKeyWindowController(this);
    actions.showRowNumbers = rowNumbersMenuToggle_->showRowNumbersItem();
    actions.hideRowNumbers = rowNumbersMenuToggle_->hideRowNumbersItem();
    actions.toggleEditingSelectedCell = addWindowAction(window, editMenuItemTitle(false), {}, [this] { toggleEditingSelectedCell(); });
    actions.fieldEditors = this;
    actions.increaseTextSize = addWindowAction(window, QObject::tr("Bigger"),
                                         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                                         [this] { increaseTextSize(); });
    actions.decreaseTextSize = addWindowAction(window, QObject::tr("Smaller"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                                         [this] { decreaseTextSize(); });
    actions.resetTextSize = addWindowAction(window, QObject::tr("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
                                      [this] { resetTextSize(); });
    updateActions();
}

void TableWindowController::updateActions()
{
    if (!parts_)
        return;
    WindowActions& actions = parts_->actions();
    const bool severalTabs = parts_->tabBarController().tabCount() >= 2 && !parts_->tabBar().isHidden();
    actions.showNextTab->setEnabled(severalTabs);
    actions.showPreviousTab->setEnabled(severalTabs);
    actions.renameTable->setEnabled(!parts_->tabBar().isHidden() && parts_->tabBarController().selectedIndex());
    actions.toggleRowNumbers->setChecked(showRowNumbers_);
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
    parts_->dispatcher().display(tableTitles, selectedTableIndex);
    updateActions();
    if (selectedTabMemory_ && tableTitles)
        if (const auto restored = selectedTabMemory_->tabsShown(static_cast<std::int64_t>(tableTitles->size()), selectedTableIndex))
            // Not while the store is telling its subscribers of the current state.
            QTimer::singleShot(0, &parts_->window(), [this, index = *restored] {
                if (store_)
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
        showRowNumbers_ = false;
        applyShowRowNumbers();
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
    updateActions();
}

void TableWindowController::display(const SelectionViewModel& viewModel)
{
    if (!parts_)
        return;
    parts_->selectionSource().display(viewModel);
    interaction_->selectionChanged();
    if (viewModel.selection) {
        const Coordinates origin = viewModel.selection->cellSelection.coordinates();
        GridView& grid = parts_->grid();
        const QModelIndex index = grid.gridModel().index(static_cast<int>(origin.row.offset()),
                                                         static_cast<int>(origin.column.offset()));
        if (index.isValid() && !grid.isEditingCell())
            grid.scrollTo(index);
    }
}

void TableWindowController::display(const std::string& message)
{
    window();
    interaction_->noticeStrip().display(message);
}

void TableWindowController::commitEditing()
{
    if (!parts_)
        return;
    if (parts_->tabBarController().renameEditor())
        parts_->tabBarController().renameEditor()->clearFocus();
    interaction_->headingEditor().commit();
    parts_->grid().endEditing();
}

void TableWindowController::cancelEditing()
{
    if (!parts_)
        return;
    interaction_->headingEditor().cancel();
    parts_->grid().cancelEditing();
}

void TableWindowController::showNextTab()
{
    if (parts_)
        parts_->tabBarController().showNextTab();
}

void TableWindowController::showPreviousTab()
{
    if (parts_)
        parts_->tabBarController().showPreviousTab();
}

void TableWindowController::startRenamingTable()
{
    if (!parts_)
        return;
    commitEditing();
    parts_->tabBarController().startRenamingSelectedTab();
}

void TableWindowController::toggleRowNumbers()
{
    showRowNumbers_ = !showRowNumbers_;
    applyShowRowNumbers();
}

void TableWindowController::setShowRowNumbers(bool show)
{
    showRowNumbers_ = show;
    applyShowRowNumbers();
}

void TableWindowController::setShowsRowNumbersHandler(std::function<void(bool)> handler)
{
    showsRowNumbersHandler_ = std::move(handler);
}

void TableWindowController::applyShowRowNumbers()
{
    if (!parts_)
        return;
    parts_->grid().verticalHeader()->setVisible(showRowNumbers_);
    updateActions();
    if (showsRowNumbersHandler_)
        showsRowNumbersHandler_(showRowNumbers_);
}

bool TableWindowController::isFieldEditorActive() const
{
    if (!parts_ || !interaction_)
        return false;
    // The window's focus widget, not the application's: an open menu takes the latter.
    const QWidget* focus = parts_->window().focusWidget();
    if (!focus)
        return false;
    const QWidget* cellEditor = parts_->grid().cellEditor();
    const QWidget* headingEditor = interaction_->headingEditor().editor();
    return (cellEditor && focus == cellEditor) || (headingEditor && focus == headingEditor);
}

void TableWindowController::toggleEditingSelectedCell()
{
    if (!parts_)
        return;
    if (isFieldEditorActive())
        commitEditing();
    else
        parts_->grid().startEditingSelection();
}

void TableWindowController::increaseTextSize() { changeTextSize(fontSize_.pointSize() + TableCellFontSizeController::sizeStep); }
void TableWindowController::decreaseTextSize() { changeTextSize(fontSize_.pointSize() - TableCellFontSizeController::sizeStep); }
void TableWindowController::resetTextSize() { changeTextSize(TableCellFontSizeController::defaultPointSize()); }

void TableWindowController::changeTextSize(double pointSize)
{
    commitEditing();
    if (!fontSize_.setPointSize(pointSize))
        beep();
}

void TableWindowController::selectCell(const QModelIndex& index)
{
    if (!parts_ || !store_ || !index.isValid())
        return;
    if (const auto cell = Coordinates::fromZeroBased(index.column(), index.row()))
        parts_->dispatcher().dispatch(TableAction(SelectionAction::selectCell(CellSelection(*cell))));
}
