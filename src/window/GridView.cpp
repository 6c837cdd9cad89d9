#include "window/GridView.h"

#include "presenters/SelectionSource.h"
#include "presenters/TableViewModel.h"
#include "window/Beep.h"
#include "window/CellEditorDelegate.h"
#include "window/CellLineEdit.h"
#include "window/GridHeaderView.h"
#include "window/GridModel.h"
#include "window/HeldBackRowsProgress.h"
#include "window/TableCellFontSizeController.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QTimer>

namespace {

QFont headingFont(const QFont& cellFont)
{
    QFont font = cellFont;
    font.setBold(true);
    font.setPointSizeF(std::max(1.0, cellFont.pointSizeF() * 0.8));
    return font;
}

} // namespace

GridView::GridView(TableCellFontSizeController& fontSize, SelectionSource& selection, QWidget* parent)
    : QTableView(parent), fontSize_(fontSize), selection_(selection), model_(new GridModel(this))
{
    setModel(model_);
    setItemDelegate(new CellEditorDelegate(*this));
    new HeldBackRowsProgress(*model_, *this);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(NoSelection);
    setCornerButtonEnabled(false);
    setTabKeyNavigation(false);
    setWordWrap(false);
    // Each cell paints its own grid lines: dashed for cells beyond the table.
    setShowGrid(false);
    setTextElideMode(Qt::ElideRight);
    setHorizontalScrollMode(ScrollPerPixel);
    setAutoScroll(false);

    setHorizontalHeader(new GridHeaderView(Qt::Horizontal, selection, this));
    setVerticalHeader(new GridHeaderView(Qt::Vertical, selection, this));
    if (auto* corner = findChild<QAbstractButton*>(QString(), Qt::FindDirectChildrenOnly))
        paintCornerAsHeading(*corner);
    QHeaderView* rows = verticalHeader();
    rows->setSectionResizeMode(QHeaderView::Fixed);
    rows->setMinimumSectionSize(1);
    rows->setHighlightSections(false);
    rows->setSectionsClickable(false);
    rows->hide();
    QHeaderView* columns = horizontalHeader();
    columns->setSectionResizeMode(QHeaderView::Fixed);
    columns->setMinimumSectionSize(1);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(false);
    columns->setTextElideMode(Qt::ElideRight);

    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] { session_.reset(); });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { autoSizeAllColumns(); });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        for (int column = first; column <= last; ++column)
            fitColumn(column);
    });
    connect(&fontSize_, &TableCellFontSizeController::cellFontChanged, this, [this] {
        applyCellFont();
        autoSizeAllColumns();
    });
    applyCellFont();
}

GridView::~GridView() = default;

void GridView::applyCellFont()
{
    const QFont& font = fontSize_.cellFont();
    const int rowHeight = fontSize_.rowHeight();
    setFont(font);
    verticalHeader()->setFont(font);
    horizontalHeader()->setFont(headingFont(font));
    horizontalHeader()->setFixedHeight(rowHeight);
    if (verticalHeader()->defaultSectionSize() == rowHeight)
        return;
    // A new default row height costs far more while the view lies far down a large table:
    // change it from the top, then return to the row that was at the top.
    const int topRow = rowAt(0);
    const bool wasScrolled = verticalScrollBar()->value() > 0;
    if (wasScrolled)
        verticalScrollBar()->setValue(0);
    verticalHeader()->setDefaultSectionSize(rowHeight);
    if (wasScrolled && topRow >= 0)
        scrollTo(model_->index(topRow, 0), PositionAtTop);
}

void GridView::display(const TableContentViewModel& viewModel, const TableContentChanges& changes)
{
    model_->apply(viewModel, changes);
    if (changes.isWholeTable())
        return; // reset: every column was sized
    std::set<int> changed;
    for (const TableContentChanges::Change& change : changes.changes) {
        if (const auto* content = std::get_if<TableContentChanges::Content>(&change))
            changed.insert(static_cast<int>(content->column));
        else if (const auto* heading = std::get_if<TableContentChanges::Heading>(&change))
            changed.insert(static_cast<int>(heading->column));
    }
    if (!changed.empty())
        QTimer::singleShot(0, this, [this, changed] { autoSizeColumns(changed); });
}

columnsizing::RowRange GridView::visibleRows() const
{
    const int first = std::max(0, rowAt(0));
    int last = rowAt(viewport()->height() - 1);
    if (last < 0)
        last = model_->rowCount() - 1;
    return {first, last};
}

double GridView::headingWidth(int column) const
{
    const QString title = model_->headerData(column, Qt::Horizontal).toString();
    if (title.isEmpty())
        return 0;
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    return QFontMetricsF(horizontalHeader()->font()).horizontalAdvance(columnsizing::measuredText(title.toStdString()))
         + 2 * margin + columnsizing::textMargin;
}

int GridView::fittedWidth(int column)
{
    if (const double* cached = widths_.width(column))
        return columnsizing::columnWidth(*cached);
    const TableViewModel* viewModel = model_->viewModel();
    if (!viewModel)
        return columnsizing::columnWidth(columnsizing::minimumWidth);
    const double width = columnsizing::fittingWidth(*viewModel, column, QFontMetricsF(fontSize_.cellFont()),
                                                    headingWidth(column), visibleRows());
    widths_.store(column, width);
    return columnsizing::columnWidth(width);
}

void GridView::fitColumn(int column)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    int width = fittedWidth(column);
    if (session_ && session_->index.column() == column)
        if (const CellLineEdit* editor = cellEditor())
            width = std::max(width, columnsizing::columnWidth(std::min(
                                        columnsizing::maximumWidth,
                                        columnsizing::textWidth(QFontMetricsF(editor->font()), editor->text().toStdString())
                                            + columnsizing::textMargin)));
    setColumnWidth(column, width);
}

void GridView::autoSizeColumns(const std::set<int>& columns)
{
    for (int column : columns) {
        widths_.remove(column);
        fitColumn(column);
    }
}

void GridView::autoSizeAllColumns()
{
    widths_.clear();
    for (int column = 0; column < model_->columnCount(); ++column)
        fitColumn(column);
}

CellLineEdit* GridView::cellEditor() const
{
    if (!session_ || !session_->index.isValid())
        return nullptr;
    return qobject_cast<CellLineEdit*>(indexWidget(session_->index));
}

void GridView::startEditingSelection(const std::optional<std::string>& typedText)
{
    const std::optional<Selection> selection = selection_.selection();
    if (!selection)
        return;
    const std::optional<Coordinates> cell = selection->cellSelection.bodyCoordinates();
    if (!cell) {
        // The heading row: headings are edited in the header.
        Q_EMIT headingEditRequested(static_cast<int>(selection->cellSelection.columnSelection.offset()), typedText);
        return;
    }
    startEditing(*cell, typedText);
}

void GridView::startEditing(Coordinates cell, const std::optional<std::string>& typedText, std::optional<QPoint> click)
{
    if (session_ && !commitEditing())
        return;
    const TableViewModel* viewModel = model_->viewModel();
    if (!viewModel) {
        beep();
        return;
    }
    const CellEditStart start = CellEditStart::of(*viewModel, cell, typedText);
    const QModelIndex index = model_->index(static_cast<int>(cell.row.offset()), static_cast<int>(cell.column.offset()));
    switch (start.kind) {
    case CellEditStart::Kind::refuse: beep(); return;
    case CellEditStart::Kind::toggle: Q_EMIT cellEdited(cell, start.toggledValue); return;
    case CellEditStart::Kind::openEditor: break;
    }
    if (!index.isValid()) {
        beep();
        return;
    }
    scrollTo(index);
    session_ = EditSession{index, cell, start, click};
    openingEditor_ = true;
    const bool opened = QTableView::edit(index, AllEditTriggers, nullptr);
    openingEditor_ = false;
    if (!opened) {
        session_.reset();
        return;
    }
    if (CellLineEdit* editor = cellEditor()) {
        editor->setFocus(Qt::OtherFocusReason);
        // The view selects an editor's whole text when it opens it; the caret goes to the end
        // of the text, or where the click was.
        if (session_->click)
            editor->setCursorPosition(editor->cursorPositionAt(editor->mapFrom(viewport(), *session_->click)));
        else
            editor->end(false);
    }
}

bool GridView::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event)
{
    // Editors open only through startEditing.
    return openingEditor_ && QTableView::edit(index, trigger, event);
}

bool GridView::commitEditing() { return finishEditing(EditEnd::commit); }
void GridView::cancelEditing() { finishEditing(EditEnd::cancel); }

bool GridView::finishEditing(EditEnd end)
{
    if (!session_ || ending_)
        return true;
    CellLineEdit* editor = cellEditor();
    std::optional<CellData> stored;
    if (end != EditEnd::cancel) {
        const std::string text = editor ? editor->text().toStdString() : session_->start.editorText;
        const CellCommit commit = CellCommit::of(session_->start.previous, session_->start.kindTemplate, text);
        if (commit.kind == CellCommit::Kind::refuse) {
            beep();
            if (end == EditEnd::commit)
                return false;
        }
        if (commit.kind == CellCommit::Kind::store)
            stored = commit.value;
    }
    const EditSession session = *session_;
    // The window's focus widget, active window or not: focus goes back to the grid either way.
    const bool editorHadFocus = editor && window()->focusWidget() == editor;
    session_.reset();
    if (editor) {
        ending_ = true;
        QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
        ending_ = false;
    }
    fitColumn(session.index.column());
    if (editorHadFocus)
        setFocus(Qt::OtherFocusReason);
    // The edit's one store, once the editor is gone and the grid has the focus again.
    if (stored)
        Q_EMIT cellEdited(session.cell, *stored);
    return true;
}

void GridView::commitData(QWidget*)
{
    // Edits are stored when they end (finishEditing), never through Qt's own commit.
}

void GridView::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (ending_ || !session_) {
        QTableView::closeEditor(editor, hint);
        return;
    }
    // Qt closes the editor itself here: it cannot stay open, so a text that does not read
    // beeps and the cell keeps its value.
    finishEditing(hint == QAbstractItemDelegate::RevertModelCache ? EditEnd::cancel : EditEnd::commitOrDrop);
}

void GridView::editedTextChanged(const QString&)
{
    if (session_)
        fitColumn(session_->index.column());
}

void GridView::move(GridMovement movement) { Q_EMIT moveRequested(movement); }

void GridView::keyPressEvent(QKeyEvent* event)
{
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    switch (event->key()) {
    case Qt::Key_F2: startEditingSelection(); return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Return moves down as it does out of an edit; Alt+Return edits the selected cell.
        if (modifiers & Qt::AltModifier)
            startEditingSelection();
        else
            move(modifiers & Qt::ShiftModifier ? GridMovement::moveUp : GridMovement::moveDown);
        return;
    case Qt::Key_Tab: move(GridMovement::tabCell); return;
    case Qt::Key_Backtab: move(GridMovement::backtabCell); return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (modifiers == Qt::NoModifier) {
            // Pages scroll the grid; the selection stays where it is.
            verticalScrollBar()->triggerAction(event->key() == Qt::Key_PageDown ? QAbstractSlider::SliderPageStepAdd
                                                                                : QAbstractSlider::SliderPageStepSub);
            return;
        }
        break;
    default: break;
    }
    if (takeHomeEndOrMenuKey(*event))
        return;
    switch (event->key()) {
    case Qt::Key_Up: move(GridMovement::moveUp); return;
    case Qt::Key_Down: move(GridMovement::moveDown); return;
    case Qt::Key_Left: move(GridMovement::moveLeft); return;
    case Qt::Key_Right: move(GridMovement::moveRight); return;
    default: break;
    }
    const QString text = event->text();
    if (!text.isEmpty() && text.front().isPrint() && !(modifiers & (Qt::ControlModifier | Qt::MetaModifier))) {
        startEditingSelection(text.toStdString());
        return;
    }
    event->ignore();
}

void GridView::mousePressEvent(QMouseEvent* event)
{
    if (!endsOpenEditForClick())
        return;
    QTableView::mousePressEvent(event);
}

bool GridView::endsOpenEditForClick()
{
    const CellLineEdit* editor = cellEditor();
    return !session_ || (editor && editor->hasFocus() && commitEditing());
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!endsOpenEditForClick())
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    if (!index.isValid())
        return;
    if (const auto cell = Coordinates::fromZeroBased(index.column(), index.row()))
        startEditing(*cell, std::nullopt, event->position().toPoint());
}

bool GridView::takeHomeEndOrMenuKey(const QKeyEvent& event)
{
    const Qt::KeyboardModifiers modifiers = event.modifiers() & ~Qt::KeypadModifier;
    const bool control = modifiers == Qt::ControlModifier;
    switch (event.key()) {
    case Qt::Key_Home:
        if (modifiers != Qt::NoModifier && !control)
            return false;
        move(control ? GridMovement::moveToFirstRow : GridMovement::moveToRowStart);
        return true;
    case Qt::Key_End:
        if (modifiers != Qt::NoModifier && !control)
            return false;
        move(control ? GridMovement::moveToLastRow : GridMovement::moveToRowEnd);
        return true;
    case Qt::Key_F10:
        if (modifiers != Qt::ShiftModifier)
            return false;
        Q_EMIT selectionMenuRequested();
        return true;
    case Qt::Key_Menu: Q_EMIT selectionMenuRequested(); return true;
    default: return false;
    }
}
