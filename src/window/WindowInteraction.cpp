#include "window/WindowInteraction.h"

#include "state/SelectionAction.h"
#include "window/AddTablePopup.h"
#include "window/ColumnSizing.h"
#include "window/GridContextMenus.h"
#include "window/GridHeaderView.h"
#include "window/GridView.h"
#include "window/HeadingEditor.h"
#include "window/NoticeStrip.h"
#include "window/SelectionOverlay.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"
#include "window/WindowToolbar.h"

#include <QHeaderView>
#include <QToolBar>

namespace {

NavigationCommand navigationOf(GridMovement movement)
{
    switch (movement) {
    case GridMovement::tabCell: return NavigationCommand::tabCell;
    case GridMovement::backtabCell: return NavigationCommand::backtabCell;
    case GridMovement::moveUp: return NavigationCommand::moveUp;
    case GridMovement::moveDown: return NavigationCommand::moveDown;
    case GridMovement::moveLeft: return NavigationCommand::moveLeft;
    case GridMovement::moveRight: return NavigationCommand::moveRight;
    case GridMovement::moveToRowStart: return NavigationCommand::moveToBeginningOfLine;
    case GridMovement::moveToRowEnd: return NavigationCommand::moveToEndOfLine;
    case GridMovement::moveToFirstRow: return NavigationCommand::moveToBeginningOfDocument;
    case GridMovement::moveToLastRow: return NavigationCommand::moveToEndOfDocument;
    }
    return NavigationCommand::moveDown;
}

} // namespace

WindowInteraction::WindowInteraction(TableWindowParts& parts, QAction* toggleRowNumbers, std::function<bool()> focusTable)
    : grid_(parts.grid()),
      commands_(std::make_unique<WindowCommands>(parts.window(), parts.dispatcher(), parts.selectionSource(), std::move(focusTable))),
      contextMenus_(new GridContextMenus(parts.grid(), *commands_)),
      selectionOverlay_(new SelectionOverlay(parts.grid(), parts.selectionSource())),
      noticeStrip_(new NoticeStrip(parts.content())),
      headingEditor_(new HeadingEditor(parts.grid(), commands_->viewModelSource(), *commands_)),
      toolbar_(makeWindowToolbar(parts.window(), *commands_, toggleRowNumbers))
{
    // A press on a cell selects it.
    QObject::connect(&grid_, &QAbstractItemView::pressed, &grid_, [&parts](const QModelIndex& index) {
        if (!parts.dispatcher().store() || !index.isValid())
            return;
        if (const auto cell = Coordinates::fromZeroBased(index.column(), index.row()))
            parts.dispatcher().dispatch(TableAction(SelectionAction::selectCell(CellSelection(*cell))));
    });
    // A heading being edited widens its column to the typed text; it shrinks back when the
    // edit ends and the column is fitted again.
    GridView& grid = parts.grid();
    QObject::connect(headingEditor_, &HeadingEditor::headingWidthChanged, &grid, [this, &grid](int column, double width) {
        if (!headingEditor_->editor())
            return; // the edit ended meanwhile
        grid.setColumnWidth(column, std::max(grid.fittedWidth(column),
                                             columnsizing::columnWidth(std::min(columnsizing::maximumWidth, width))));
    }, Qt::QueuedConnection);
    QObject::connect(headingEditor_, &HeadingEditor::headingSelectionRequested, &grid,
                     [this](int column) { commands_->interaction().selectClicked(column, -1); });
    QObject::connect(&grid, &GridView::headingEditRequested, headingEditor_,
                     [this](int column, const std::optional<std::string>& typedText) { headingEditor_->start(column, typedText); });
    QObject::connect(&grid, &GridView::moveRequested, &grid, [this](GridMovement movement) { move(movement); });
    QObject::connect(&grid, &GridView::selectionMenuRequested, contextMenus_, &GridContextMenus::openForSelection);
    // The add-table popup's open button is the window's Open in Default Editor.
    QObject::connect(&parts.addTablePopup(), &AddTablePopup::openFileExternallyRequested,
                     commands_->clipboard().openFileWithDefaultEditor, &QAction::trigger);
}

WindowInteraction::~WindowInteraction() = default;

void WindowInteraction::setEventHandler(HandlesUserInterfaceEvents* handler) { commands_->setEventHandler(handler); }

void WindowInteraction::display(const TableContentViewModel& viewModel)
{
    commands_->viewModelSource().show(viewModel);
    commands_->updateEnabled();
}

void WindowInteraction::selectionChanged()
{
    commands_->updateEnabled();
    selectionOverlay_->follow();
    // The header outlines a selected heading.
    static_cast<GridHeaderView*>(grid_.horizontalHeader())->followSelection();
}

void WindowInteraction::move(GridMovement movement) { commands_->interaction().navigate(navigationOf(movement)); }
