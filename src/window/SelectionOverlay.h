#pragma once

#include <QWidget>

class GridView;
class QPainter;
class SelectionSource;

// The selection's outline along the inside of `rect`: the selection colour, 2 pixels wide.
void paintSelectionOutline(QPainter& painter, const QRect& rect, const QPalette& palette);

// The outline of the selected cell: a frame over the grid's viewport at the cell's visual
// rectangle, moved when the selection changes, the grid scrolls, a column is resized, the rows
// change height or the grid lays itself out anew (a scroll bar shown or hidden, a resize). It lets clicks through and stays above the cell editor, so that the
// outline is whole around an open edit. A selection on the heading row is outlined by the
// header itself; no selection, or one beyond the grid, shows nothing.
class SelectionOverlay : public QWidget {
    Q_OBJECT
public:
    SelectionOverlay(GridView& grid, const SelectionSource& selection);

    // Moves the outline to where the selected cell now shows.
    void follow();

protected:
    void paintEvent(QPaintEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    GridView& grid_;
    const SelectionSource& selection_;
};
