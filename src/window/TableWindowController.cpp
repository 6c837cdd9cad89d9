#include "window/TableWindowController.h"

#include "presenters/SelectionMovement.h"
#include "settings/AppSettings.h"
#include "state/SelectionAction.h"
#include "window/Beep.h"
#include "window/DocumentTabBar.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/NoContentView.h"
#include "window/TabBarController.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowParts.h"

#include <QHeaderView>
#include <QMainWindow>
#include <QStatusBar>
#include <QTimer>

namespace {

std::int64_t lastWindowNumber = 0;

Direction directionOf(GridMovement movement)
{
    using O = Direction::Offset;
    switch (movement) {
    case GridMovement::tabCell:
    case GridMovement::moveRight: return {O::more, O::same};
    case GridMovement::backtabCell:
    case GridMovement::moveLeft: return {O::less, O::same};
    case GridMovement::moveUp: return {O::same, O::less};
    case GridMovement::moveDown: return {O::same, O::more};
    }
    return {};
}

QAction* addAction(QMainWindow& window, const QString& text, const QList<QKeySequence>& shortcuts,
                   std::function<void()> perform)
{
    auto* action = new QAction(text, &window);
    action->setShortcuts(shortcuts);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, &window, std::move(perform));
    window.addAction(action);
    return action;
}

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

void TableWindowController::setEventHandler(HandlesUserInterfaceEvents* handler) { eventHandler_ = handler; }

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
    parts_ = std::make_unique<TableWindowParts>(fontSize_, [this] { windowWillClose(); });
    parts_->dispatcher().setStore(store_);
    GridView& grid = parts_->grid();
    grid.setMover([this](GridMovement movement) { moveSelection(movement); });
    QObject::connect(&grid, &QAbstractItemView::pressed, &grid, [this](const QModelIndex& index) { selectCell(index); });
    makeActions();
    showRowNumbers_ = false;
    applyShowRowNumbers();
    windowDidLoad();
}

void TableWindowController::makeActions()
{
    QMainWindow& window = parts_->window();
    WindowActions& actions = parts_->actions();
    actions.showNextTab = addAction(window, QObject::tr("Show Next Tab"), {QKeySequence(Qt::CTRL | Qt::Key_PageDown)},
                                    [this] { showNextTab(); });
    actions.showPreviousTab = addAction(window, QObject::tr("Show Previous Tab"),
                                        {QKeySequence(Qt::CTRL | Qt::Key_PageUp)}, [this] { showPreviousTab(); });
    actions.renameTable = addAction(window, QObject::tr("Rename Table"), {}, [this] { startRenamingTable(); });
    actions.toggleRowNumbers = addAction(window, QObject::tr("Row Numbers"), {}, [this] { toggleRowNumbers(); });
    actions.toggleRowNumbers->setCheckable(true);
    actions.increaseTextSize = addAction(window, QObject::tr("Bigger"),
                                         {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal)},
                                         [this] { increaseTextSize(); });
    actions.decreaseTextSize = addAction(window, QObject::tr("Smaller"), {QKeySequence(Qt::CTRL | Qt::Key_Minus)},
                                         [this] { decreaseTextSize(); });
    actions.resetTextSize = addAction(window, QObject::tr("Actual Size"), {QKeySequence(Qt::CTRL | Qt::Key_0)},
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
}

void TableWindowController::display(const TableContentViewModel& viewModel, const TableContentChanges& changes)
{
    if (!parts_)
        return;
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
    // The notice strip's place until it has a widget of its own.
    window().statusBar()->showMessage(QString::fromStdString(message), 5000);
}

void TableWindowController::commitEditing()
{
    if (!parts_)
        return;
    if (parts_->tabBarController().renameEditor())
        parts_->tabBarController().renameEditor()->clearFocus();
    parts_->grid().endEditing();
}

void TableWindowController::cancelEditing()
{
    if (parts_)
        parts_->grid().cancelEditing();
}

void TableWindowController::commitEditingThen(std::function<void()> next)
{
    commitEditing();
    QTimer::singleShot(0, &window(), std::move(next));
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

void TableWindowController::applyShowRowNumbers()
{
    if (!parts_)
        return;
    parts_->grid().verticalHeader()->setVisible(showRowNumbers_);
    updateActions();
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

void TableWindowController::moveSelection(GridMovement movement)
{
    if (!parts_ || !store_)
        return;
    const AppSettings settings;
    const NavigationSettings navigation{settings.boolForKey(settingkeys::autoGrowTable),
                                         settings.boolForKey(settingkeys::forceTabToWrap)};
    const bool wrapping = movement == GridMovement::tabCell || movement == GridMovement::backtabCell;
    if (const auto cell = movedSelection(parts_->selectionSource(), directionOf(movement), wrapping, navigation))
        parts_->dispatcher().dispatch(TableAction(SelectionAction::selectCell(*cell)));
}

void TableWindowController::selectCell(const QModelIndex& index)
{
    if (!parts_ || !store_ || !index.isValid())
        return;
    if (const auto cell = Coordinates::fromZeroBased(index.column(), index.row()))
        parts_->dispatcher().dispatch(TableAction(SelectionAction::selectCell(CellSelection(*cell))));
}
