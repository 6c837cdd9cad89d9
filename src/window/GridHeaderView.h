#pragma once

#include <QHeaderView>

class SelectionSource;

// The grid's headers, painted by the window itself. The column header draws each heading as
// the style does and outlines the selected heading (the grid's outline shows only body
// cells). The row header is the row-number column: fixed-height sections, each a number
// right-aligned on the cell background with a grid line along its lower edge; it is never
// sized to its contents, so a million rows cost nothing to show.
class GridHeaderView : public QHeaderView {
    Q_OBJECT
public:
    GridHeaderView(Qt::Orientation orientation, const SelectionSource& selection, QWidget* parent = nullptr);

    // The column whose heading is selected, 0-based; -1 for none.
    int outlinedSection() const;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;

private:
    void paintRowNumber(QPainter& painter, const QRect& rect, int logicalIndex) const;

    const SelectionSource& selection_;
};
