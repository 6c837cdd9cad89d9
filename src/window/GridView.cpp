#include "window/GridView.h"

#include "presenters/SelectionSource.h"
#include "presenters/TableViewModel.h"
#include "window/Beep.h"
#include "window/CellEditorDelegate.h"
#include "window/CellLineEdit.h"
#include "window/GridHeaderView.h"
#include "window/GridModel.h"
#include "window/GridScrollBar.h"
#include "window/HeldBackRowsProgress.h"
#include "window/InputRefusal.h"
#include "window/TableCellFontSizeController.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFutureWatcher>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <mutex>
#include <numeric>
#include <stop_token>
#include <utility>

namespace {

// Wide enough for a long text on any screen, small enough that the header's arithmetic stays
// far from overflowing.
constexpr int maximumDraggedWidth = 20000;

// Long enough that measures one after another (edit after edit) share a thread and its fonts.
constexpr int measuringThreadsExpiryMs = 1000;

QFont headingFontFor(const QFont& cellFont)
{
    QFont font = cellFont;
    font.setBold(true);
    font.setPointSizeF(std::max(1.0, cellFont.pointSizeF() * 0.8));
    return font;
}

} // namespace

// The characters beyond ASCII of a sample of the file being read, once the measuring thread
// has measured them (none before).
struct GridView::SampledCharacters {
    std::mutex mutex;
    std::optional<std::vector<char32_t>> characters;
};

// Columns being measured on worker threads, on the snapshot they were asked for. The job holds
// its own copies of all it reads, so dropping the measure only asks it to stop.
struct GridView::ColumnMeasure {
    std::vector<int> columns;
    std::shared_ptr<const TableViewModel> snapshot;
    // Columns a newer measure took over: their widths here are left out.
    std::set<int> superseded;
    std::stop_source stop;
    QFutureWatcher<std::vector<double>> watcher;

    ~ColumnMeasure()
    {
        watcher.disconnect();
        stop.request_stop();
    }
};

GridView::GridView(TableCellFontSizeController& fontSize, SelectionSource& selection, QWidget* parent)
    : QTableView(parent), fontSize_(fontSize), selection_(selection), model_(new GridModel(this)),
      helperThreads_(columnsizing::helperThreads())
{
    setModel(model_);
    setVerticalScrollBar(new GridScrollBar(Qt::Vertical, this));
    setHorizontalScrollBar(new GridScrollBar(Qt::Horizontal, this));
    // Font engines (with fallback fonts for CJK and emoji) are made per thread and live as long
    // as it: a few megabytes the open window need not keep.
    measuringThreads_.setExpiryTimeout(measuringThreadsExpiryMs);
    // Measures read fonts, which go with the application.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, &GridView::endMeasures);
    setItemDelegate(new CellEditorDelegate(*this));
    rowsProgress_ = new HeldBackRowsProgress(*model_, *this);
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
    // The user widens or narrows a column by dragging its heading's edge, also beyond the
    // widest an automatic width may be; a double click on the edge fits the column again.
    columns->setSectionResizeMode(QHeaderView::Interactive);
    columns->setMaximumSectionSize(maximumDraggedWidth);
    columns->setMinimumSectionSize(1);
    columns->setHighlightSections(false);
    columns->setSectionsClickable(false);
    columns->setStretchLastSection(false);
    columns->setTextElideMode(Qt::ElideRight);

    connect(columns, &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) { autoSizeColumns({column}); });
    // Another table (or a replaced one) is about to be shown and Qt closes the editor with it:
    // whoever changes the shown table ends the edit first, so one still open is dropped, audibly.
    connect(model_, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        if (session_.has_value()) {
            session_.reset();
            beep();
        }
    });
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { autoSizeAllColumns(); });
    connect(model_, &QAbstractItemModel::columnsInserted, this, [this](const QModelIndex&, int first, int last) {
        std::vector<int> inserted(static_cast<std::size_t>(last - first + 1));
        std::iota(inserted.begin(), inserted.end(), first);
        measureColumns(std::move(inserted));
    });
    connect(model_, &GridModel::rowProgress, this, [this](int shown, int total) {
        if (shown >= total)
            reportIfCaughtUp();
    });
    connect(&fontSize_, &TableCellFontSizeController::cellFontChanged, this, [this] {
        applyCellFont();
        autoSizeAllColumns();
        scrollToSelection();
    });
    applyCellFont();
}

GridView::~GridView() { endMeasures(); }

void GridView::applyCellFont()
{
    const QFont& font = fontSize_.cellFont();
    const int rowHeight = fontSize_.rowHeight();
    setFont(font);
    verticalHeader()->setFont(font);
    horizontalHeader()->setFont(headingFontFor(font));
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
    // A column's new alignment alone reaches the model as no change: the shown cells and
    // headings are painted anew, which costs no more than the visible ones. The columns'
    // view models are shared from one view model to the next while no column changes, so a
    // new selection repaints only the cells it touches.
    const std::shared_ptr<const TableViewModel> shown = model_->sharedViewModel();
    const TableViewModel* next = viewModel.tableViewModel();
    const bool columnsChanged = !shown || !next || &shown->columnViewModels() != &next->columnViewModels();
    model_->apply(viewModel, changes);
    if (columnsChanged) {
        viewport()->update();
        horizontalHeader()->viewport()->update();
    }
    if (changes.isWholeTable()) {
        // reset: every column was sized
        changedColumns_.clear();
        changedRows_.clear();
        return;
    }
    for (const TableContentChanges::Change& change : changes.changes) {
        if (const auto* content = std::get_if<TableContentChanges::Content>(&change))
            changedColumns_.insert(static_cast<int>(content->column));
        else if (const auto* heading = std::get_if<TableContentChanges::Heading>(&change))
            changedColumns_.insert(static_cast<int>(heading->column));
        else if (const auto* cells = std::get_if<TableContentChanges::ColumnCells>(&change))
            rowCellsChanged(*cells, cells->removed ? shown : viewModel.shared());
    }
}

void GridView::rowCellsChanged(const TableContentChanges::ColumnCells& cells, const std::shared_ptr<const TableViewModel>& holder)
{
    if (!holder)
        return;
    if (changedRows_.empty() || changedRows_.back().holder != holder || changedRows_.back().lower != cells.lower
        || changedRows_.back().upper != cells.upper || changedRows_.back().removed != cells.removed)
        changedRows_.push_back({holder, cells.lower, cells.upper, cells.removed, {}});
    changedRows_.back().columns.push_back(static_cast<int>(cells.column));
}

void GridView::fitChangedColumns()
{
    std::set<int> measured = std::exchange(changedColumns_, {});
    for (const ChangedRows& rows : std::exchange(changedRows_, {}))
        fitToChangedRows(rows, measured);
    if (!measured.empty())
        autoSizeColumns(measured);
}

// Cells that came with rows can only widen a column, to the widest of them; cells that went
// with rows narrow it only when one of them was as wide as the column's fit. So only the rows
// are measured, and the whole column only after a removal that took its widest cell (or where
// its fit is not known yet, or the rows are too many to measure here).
void GridView::fitToChangedRows(const ChangedRows& rows, std::set<int>& measured)
{
    std::vector<int> columns;
    std::vector<double> fits;
    for (const int column : rows.columns) {
        if (column < 0 || column >= model_->columnCount() || measured.contains(column))
            continue;
        if (const double* fit = widths_.width(column)) {
            columns.push_back(column);
            fits.push_back(*fit);
        } else {
            measured.insert(column);
        }
    }
    const auto rowCount = static_cast<std::uint64_t>(rows.upper - rows.lower);
    if (columns.empty() || rowCount * columns.size() > columnsizing::synchronousCells) {
        measured.insert(columns.begin(), columns.end());
        return;
    }
    const std::vector<double> widest = columnsizing::widestCellsInRows(
        *rows.holder, columns, static_cast<std::uint64_t>(rows.lower), static_cast<std::uint64_t>(rows.upper), fontSize_.cellFont());
    std::vector<int> widened;
    std::vector<double> widths;
    for (std::size_t at = 0; at < columns.size(); ++at) {
        if (rows.removed && widest[at] >= fits[at])
            measured.insert(columns[at]);
        else if (!rows.removed && widest[at] > fits[at]) {
            widened.push_back(columns[at]);
            widths.push_back(std::min(widest[at], columnsizing::maximumWidth));
        }
    }
    applyWidths(widened, widths);
}

columnsizing::HeadingFont GridView::headingFont() const
{
    const int margin = style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, horizontalHeader());
    return {horizontalHeader()->font(), 2.0 * margin};
}

double GridView::headingWidth(int column) const
{
    const QString title = model_->headerData(column, Qt::Horizontal).toString();
    if (title.isEmpty())
        return 0;
    const columnsizing::HeadingFont heading = headingFont();
    return QFontMetricsF(heading.font).horizontalAdvance(columnsizing::measuredText(title.toStdString())) + heading.margins
         + columnsizing::textMargin;
}

int GridView::fittedWidth(int column)
{
    if (const double* cached = widths_.width(column))
        return columnsizing::columnWidth(*cached);
    const TableViewModel* viewModel = model_->viewModel();
    if (!viewModel)
        return columnsizing::columnWidth(columnsizing::minimumWidth);
    // A long column is measured on workers only; until then it keeps its width.
    if (static_cast<std::uint64_t>(GridModel::rowsOf(viewModel)) > columnsizing::synchronousCells)
        return columnWidth(column) > 0 ? columnWidth(column) : columnsizing::columnWidth(columnsizing::minimumWidth);
    const double width = columnsizing::fittingWidth(*viewModel, column, fontSize_.cellFont(), headingWidth(column));
    widths_.store(column, width);
    return columnsizing::columnWidth(width);
}

int GridView::editorWidth(int column) const
{
    if (!session_ || session_->index.column() != column)
        return 0;
    const CellLineEdit* editor = cellEditor();
    return editor ? columnsizing::columnWidth(
               columnsizing::cellWidth(QFontMetricsF(editor->font()), editor->cellText().toStdString()))
                  : 0;
}

void GridView::fitColumn(int column)
{
    if (column < 0 || column >= model_->columnCount())
        return;
    setColumnWidth(column, std::max(fittedWidth(column), editorWidth(column)));
}

void GridView::autoSizeColumns(const std::set<int>& columns)
{
    std::vector<int> measured;
    for (int column : columns) {
        if (column < 0 || column >= model_->columnCount())
            continue;
        widths_.remove(column);
        measured.push_back(column);
    }
    measureColumns(std::move(measured));
}

void GridView::autoSizeAllColumns()
{
    widths_.clear();
    cancelMeasures();
    std::vector<int> columns(static_cast<std::size_t>(model_->columnCount()));
    std::iota(columns.begin(), columns.end(), 0);
    measureColumns(std::move(columns));
    reportIfCaughtUp();
}

void GridView::measureColumns(std::vector<int> columns)
{
    if (measuresEnded_)
        return;
    const std::shared_ptr<const TableViewModel>& snapshot = model_->sharedViewModel();
    if (!snapshot || columns.empty())
        return;
    // Measures still running are superseded for these columns: one that covers no others is
    // dropped (edit after edit in a long column would otherwise pile up work on the workers),
    // the others leave these columns' widths to this newer measure.
    std::vector<int> sorted = columns;
    std::sort(sorted.begin(), sorted.end());
    const auto covered = [&sorted](int column) { return std::binary_search(sorted.begin(), sorted.end(), column); };
    std::erase_if(measures_, [&covered](const std::unique_ptr<ColumnMeasure>& running) {
        return std::all_of(running->columns.begin(), running->columns.end(), covered);
    });
    for (const std::unique_ptr<ColumnMeasure>& running : measures_)
        running->superseded.insert(sorted.begin(), sorted.end());
    const auto cells = static_cast<std::uint64_t>(GridModel::rowsOf(snapshot.get())) * columns.size();
    if (cells <= columnsizing::synchronousCells) {
        applyWidths(columns, columnsizing::fittingWidths(*snapshot, columns, fontSize_.cellFont(), headingFont()));
        return;
    }
    auto measure = std::make_unique<ColumnMeasure>();
    measure->columns = std::move(columns);
    measure->snapshot = snapshot;
    ColumnMeasure* started = measure.get();
    connect(&started->watcher, &QFutureWatcher<std::vector<double>>::finished, this,
            [this, started] { measureEnded(started); });
    started->watcher.setFuture(QtConcurrent::run(
        &measuringThreads_, [columns = started->columns, snapshot, cellFont = fontSize_.cellFont(), heading = headingFont(),
         stop = started->stop.get_token(), threads = QThread::idealThreadCount(), helpers = helperThreads_,
         sampled = std::exchange(sampled_, nullptr)] {
            std::optional<std::vector<char32_t>> likely;
            if (sampled) {
                // None while the sample is still being measured: the measure then goes without.
                const std::lock_guard lock(sampled->mutex);
                likely = std::move(sampled->characters);
            }
            return columnsizing::fittingWidths(*snapshot, columns, cellFont, heading, stop, threads, helpers.get(), likely);
        }));
    measures_.push_back(std::move(measure));
}

void GridView::prepareToMeasure(std::function<std::string()> sampleText)
{
    if (measuresEnded_)
        return;
    sampled_ = std::make_shared<SampledCharacters>();
    // Lost if no measure comes before the thread ends; nothing waits for it.
    measuringThreads_.start([cellFont = fontSize_.cellFont(), heading = headingFont(), sampleText = std::move(sampleText),
                             sampled = sampled_] {
        std::vector<char32_t> characters = columnsizing::makeFonts(cellFont, heading, sampleText ? sampleText() : std::string());
        // Without a sample nothing is promised of the cells, not even ASCII alone.
        if (!sampleText)
            return;
        const std::lock_guard lock(sampled->mutex);
        sampled->characters = std::move(characters);
    });
}

void GridView::measureEnded(ColumnMeasure* measure)
{
    const auto found = std::find_if(measures_.begin(), measures_.end(), [measure](const auto& held) { return held.get() == measure; });
    if (found == measures_.end())
        return;
    const std::unique_ptr<ColumnMeasure> ended = std::move(*found);
    measures_.erase(found);
    // Measures of an older snapshot still fit as long as the column count is the same: each
    // change since asked for its columns' own measure, which took those columns over.
    if (ended->snapshot != model_->sharedViewModel() && GridModel::columnsOf(ended->snapshot.get()) != model_->columnCount()) {
        reportIfCaughtUp();
        return;
    }
    std::vector<double> widths = ended->watcher.result();
    std::vector<int> columns = std::move(ended->columns);
    if (!ended->superseded.empty() && widths.size() == columns.size()) {
        std::size_t kept = 0;
        for (std::size_t at = 0; at < columns.size(); ++at)
            if (!ended->superseded.contains(columns[at])) {
                columns[kept] = columns[at];
                widths[kept++] = widths[at];
            }
        columns.resize(kept);
        widths.resize(kept);
    }
    applyWidths(columns, widths);
    reportIfCaughtUp();
}

void GridView::cancelMeasures() { measures_.clear(); }

// What runs on the workers reads fonts, which go with the application, and the helpers' pool,
// which goes with its last holder: the measures still running are asked to stop and waited for
// (fonts being made ahead for one too), and none starts after.
void GridView::endMeasures()
{
    measuresEnded_ = true;
    cancelMeasures();
    measuringThreads_.clear();
    measuringThreads_.waitForDone();
}

void GridView::applyWidths(const std::vector<int>& columns, const std::vector<double>& widths)
{
    if (widths.size() != columns.size())
        return;
    QHeaderView* header = horizontalHeader();
    std::optional<int> first;
    {
        // Qt's header finds a section's position anew after each resize it is told of: told of
        // each, sizing all columns would cost the square of their count.
        const QSignalBlocker blocker(header);
        const bool updates = header->updatesEnabled();
        header->setUpdatesEnabled(false);
        for (std::size_t at = 0; at < columns.size(); ++at) {
            const int column = columns[at];
            if (column < 0 || column >= model_->columnCount())
                continue;
            widths_.store(column, widths[at]);
            const int width = std::max(columnsizing::columnWidth(widths[at]), editorWidth(column));
            if (header->sectionSize(column) == width)
                continue;
            header->resizeSection(column, width);
            first = first ? std::min(*first, column) : column;
        }
        header->setUpdatesEnabled(updates);
    }
    if (!first)
        return;
    updateGeometries();
    viewport()->update();
    header->viewport()->update();
    // One notice for all: what follows the columns' places looks again.
    Q_EMIT header->sectionResized(*first, header->sectionSize(*first), header->sectionSize(*first));
}

void GridView::scrollToSelection()
{
    const std::optional<Selection> selection = selection_.selection();
    if (!selection)
        return;
    const Coordinates origin = selection->cellSelection.coordinates();
    const QModelIndex index = model_->index(static_cast<int>(origin.row.offset()), static_cast<int>(origin.column.offset()));
    if (!index.isValid())
        return;
    // The scroll bars take their new ranges first: scrolled within the old ones, a cell that
    // moved beyond them would stay out of view.
    updateGeometries();
    scrollTo(index);
}

void GridView::updateGeometries()
{
    QTableView::updateGeometries();
    Q_EMIT geometriesUpdated();
}

bool GridView::isCatchingUp() const { return isMeasuringColumns() || model_->heldBackRows() > 0; }

void GridView::reportIfCaughtUp()
{
    if (!isCatchingUp())
        Q_EMIT caughtUp();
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
    case CellEditStart::Kind::refuse:
        if (start.configuration == EditingConfiguration::none)
            beep();
        else
            refuseAt(cell, whatTheCellTakes(start.configuration));
        return;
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

void GridView::refuseAt(Coordinates cell, const QString& reason)
{
    const QModelIndex index = model_->index(static_cast<int>(cell.row.offset()), static_cast<int>(cell.column.offset()));
    if (!index.isValid()) {
        beep();
        return;
    }
    scrollTo(index);
    refuseInput(*viewport(), reason, visualRect(index));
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
        const std::string text = editor ? editor->cellText().toStdString() : session_->start.editorText;
        const CellCommit commit = CellCommit::of(session_->start.previous, session_->start.kindTemplate, text);
        if (commit.kind == CellCommit::Kind::refuse) {
            if (editor)
                refuseInput(*editor, whyTheTextDoesNotRead(session_->start.configuration, QString::fromStdString(text)));
            else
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
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
        // An Alt+arrow insertion reaches the grid only when it is not allowed here.
        if (modifiers & Qt::AltModifier) {
            beep();
            return;
        }
        break;
    default: break;
    }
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
