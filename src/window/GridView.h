#pragma once

#include "model/CellData.h"
#include "model/Coordinates.h"
#include "presenters/TableContentChanges.h"
#include "presenters/TableContentViewModel.h"
#include "window/CellEditing.h"
#include "window/ColumnSizing.h"
#include "window/GridMovement.h"

#include <QPointer>
#include <QTableView>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CellLineEdit;
class GridModel;
class HeldBackRowsProgress;
class SelectionSource;
class TableCellFontSizeController;

// The grid of the shown table: one table view over the GridModel adapter. Rows are all as high
// as the font size controller says (the row header is fixed, so nothing is measured per row);
// column widths are set from ColumnSizing. It has no selection, no automatic edit triggers and
// no keyboard search of its own: the document's selection says which cell keys act on, and
// editing starts only through startEditing. What the user asks of the table it tells in its
// signals; the window carries it out.
class GridView : public QTableView {
    Q_OBJECT
public:
    GridView(TableCellFontSizeController& fontSize, SelectionSource& selection, QWidget* parent = nullptr);
    ~GridView() override;

    GridModel& gridModel() const { return *model_; }
    HeldBackRowsProgress& rowsProgress() const { return *rowsProgress_; }
    // Shows the changes; the columns they touch are fitted by fitChangedColumns(), which the
    // window calls once every part of it shows the same state.
    void display(const TableContentViewModel& viewModel, const TableContentChanges& changes);
    void fitChangedColumns();

    // Starts editing a cell (1-based): a toggle for booleans, else an editor holding the typed
    // text, or the cell's text with the caret at its end (or at the click).
    void startEditing(Coordinates cell, const std::optional<std::string>& typedText = std::nullopt,
                      std::optional<QPoint> click = std::nullopt);
    // The same for the selected cell; nothing without a body cell selected.
    void startEditingSelection(const std::optional<std::string>& typedText = std::nullopt);
    bool isEditingCell() const { return session_.has_value(); }
    CellLineEdit* cellEditor() const;
    // Ends the cell edit, storing its value; a text that does not read as the cell's kind beeps
    // and keeps the editor open (false). Nothing to end counts as success.
    bool commitEditing();
    void cancelEditing();
    // Refuses a key or a paste on a cell (1-based): the beep, and the note saying why below it.
    void refuseAt(Coordinates cell, const QString& reason);
    // Before a click in the grid or its header acts: whether no cell edit is open any more. A
    // click that took the keyboard from the editor has tried to end the edit already (and
    // beeped when its text did not read); otherwise this tries now.
    bool endsOpenEditForClick();

    // Column sizing. Every column fits its widest text over all rows. A large table is measured
    // on worker threads: its columns keep their widths until the measures come back, and are
    // then all set at once.
    void autoSizeAllColumns();
    void fitColumn(int column);
    int fittedWidth(int column);
    const ColumnWidthCache& columnWidthCache() const { return widths_; }
    bool isMeasuringColumns() const { return !measures_.empty(); }
    // A large table is on its way (a file is being read): the measuring thread makes its fonts
    // meanwhile, so that the measure need not start with them, with the fallback fonts of the
    // characters that `sampleText` gives (UTF-8, called on that thread). The next measure on
    // workers takes those characters as the ones the cells probably hold.
    void prepareToMeasure(std::function<std::string()> sampleText = {});
    // Whether the grid still catches up with its view model: rows not yet told to the view, or
    // columns being measured. `caughtUp` follows once it has.
    bool isCatchingUp() const;

    // Row height and fonts from the font size controller.
    void applyCellFont();

    // For the editor: the open edit's configuration and first text, and the text it now holds.
    struct EditSession {
        QPersistentModelIndex index;
        Coordinates cell;
        CellEditStart start;
        std::optional<QPoint> click;
    };
    const std::optional<EditSession>& editSession() const { return session_; }
    void editedTextChanged(const QString& text);
    // Asks for a move of the selection (moveRequested).
    void move(GridMovement movement);

Q_SIGNALS:
    // An edit ended with a value to store, or a boolean cell was toggled: the cell (1-based)
    // and its new value. Once per edit, after the editor has closed.
    void cellEdited(Coordinates cell, const CellData& value);
    // A key in the grid or in its cell editor asks to move the selection.
    void moveRequested(GridMovement movement);
    // A key asks to edit the selected heading: its 0-based column and the typed text, if any.
    void headingEditRequested(int column, const std::optional<std::string>& typedText);
    // Shift+F10 or the Menu key asks for the context menu of the selection.
    void selectionMenuRequested();
    // Every row is handed to the view and every column measured: what an open waits for.
    void caughtUp();
    // The view has laid out its headers and scroll bars anew (a resize, a scroll bar shown or
    // hidden, rows or columns changed): where each cell shows may have moved.
    void geometriesUpdated();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tab and Shift+Tab move the selection: the keyboard focus never leaves the grid by them.
    bool focusNextPrevChild(bool) override { return false; }
    // A click while an edit stays open (its text did not read when the editor lost the
    // keyboard) neither selects nor edits.
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void updateGeometries() override;
    void commitData(QWidget* editor) override;
    void closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint) override;
    bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
    // Qt asks the X server where the pointer is after every scroll, to move the hovered cell: a
    // round trip that a key which scrolls the grid would wait for before it is carried out. The
    // grid shows no hovered cell, so a scroll leaves it; the pointer's next move sets it again.
    void verticalScrollbarValueChanged(int) override {}
    void horizontalScrollbarValueChanged(int) override {}

private:
    enum class EditEnd { commit, commitOrDrop, cancel };
    bool finishEditing(EditEnd end);
    // Home and End (with Ctrl, the column's first and last row), Shift+F10 and the Menu key.
    bool takeHomeEndOrMenuKey(const QKeyEvent& event);
    struct ColumnMeasure;
    // Rows inserted or removed, and the columns with cells in them: positions in `holder`, the
    // view model that holds those cells (the new one for inserted rows, the old one for removed).
    struct ChangedRows {
        std::shared_ptr<const TableViewModel> holder;
        std::int64_t lower = 0;
        std::int64_t upper = 0;
        bool removed = false;
        std::vector<int> columns;
    };
    void rowCellsChanged(const TableContentChanges::ColumnCells& cells, const std::shared_ptr<const TableViewModel>& holder);
    // Sets the widths that follow from the rows' cells alone; adds to `measured` the columns to
    // measure over all rows.
    void fitToChangedRows(const ChangedRows& rows, std::set<int>& measured);
    void autoSizeColumns(const std::set<int>& columns);
    // Measures the columns (at once for a small table, else on workers) and sets their widths.
    void measureColumns(std::vector<int> columns);
    void measureEnded(ColumnMeasure* measure);
    void cancelMeasures();
    // Ends the measures on workers for good, as the application or the grid ends.
    void endMeasures();
    // Stores the fitting widths and sets the columns' widths in one go.
    void applyWidths(const std::vector<int>& columns, const std::vector<double>& widths);
    // The width the open cell editor needs in its column, or 0.
    int editorWidth(int column) const;
    columnsizing::HeadingFont headingFont() const;
    double headingWidth(int column) const;
    void reportIfCaughtUp();
    void scrollToSelection();

    TableCellFontSizeController& fontSize_;
    SelectionSource& selection_;
    GridModel* model_;
    HeldBackRowsProgress* rowsProgress_;
    ColumnWidthCache widths_;
    // Held until the measures that spread their work on it have ended.
    std::shared_ptr<QThreadPool> helperThreads_;
    // The threads that measure: they end soon after, and with them the font engines they made.
    QThreadPool measuringThreads_;
    // What changed since the columns were last fitted: columns whose cells or heading changed,
    // and rows inserted or removed.
    std::set<int> changedColumns_;
    std::vector<ChangedRows> changedRows_;
    std::vector<std::unique_ptr<ColumnMeasure>> measures_;
    struct SampledCharacters;
    std::shared_ptr<SampledCharacters> sampled_;
    bool measuresEnded_ = false;
    std::optional<EditSession> session_;
    bool openingEditor_ = false;
    bool ending_ = false;
};
