#pragma once

#include <QHeaderView>

class QAbstractButton;
class SelectionSource;

// The grid's headers, painted by the window itself in its own colours.
//
// The column header draws each heading on the heading background with a separator at its
// right and a line along its lower edge, its title in its column's alignment, and outlines the
// selected heading (the grid's outline shows only body cells). A heading being edited shows
// the text background behind its editor. Dragging the edge between two headings resizes the
// column on its left.
//
// The row header is the row-number column: fixed-height sections, each a number right-aligned
// on the cell background with a grid line along its lower edge and a line separating it from
// the first column. It is as wide as the largest row number needs in its font; it is never
// sized to its contents, so a million rows cost nothing to show.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    GridHeaderView(Qt::Orientation orientation, const SelectionSource& selection, QWidget* parent = nullptr);

    // The column whose heading is selected, 0-based; -1 for none.
    int outlinedSection() const;
    // The selection changed: the headings are painted anew when it was or is on the heading row.
    void followSelection();
    // The column whose right edge lies under a point of the viewport, where a drag resizes it
    // (within the style's grip margin of the edge); -1 elsewhere.
    int resizedSectionAt(QPoint point) const;

    // Room left and right of a row number, and the line between the numbers and the grid.
    static constexpr int numberMargin = 6;
    static constexpr int separatorWidth = 1;
    // How wide the row-number column is for `rowCount` rows in `font`: every number of that
    // many digits fits, whichever digits it has.
    static int rowNumberWidth(const QFont& font, int rowCount);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    bool event(QEvent* event) override;

private:
    void paintHeading(QPainter& painter, const QRect& rect, int logicalIndex) const;
    void paintRowNumber(QPainter& painter, const QRect& rect, int logicalIndex) const;
    bool isBeingEdited(const QRect& rect) const;

    const SelectionSource& selection_;
    int outlinedBefore_ = -1;
};

// Paints a table's top-left corner, above the row numbers, as an empty heading.
void paintCornerAsHeading(QAbstractButton& corner);
