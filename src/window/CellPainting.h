#pragma once

#include <QColor>
#include <QRect>

class CellTextLayouts;
class QPalette;
class QModelIndex;
class QPainter;
class QStyleOptionViewItem;

// Paints one grid cell: its background (the temporary-cell colour for a cell beyond the
// table's edge), its two grid lines - along its right and bottom edges, dashed for a temporary
// cell and solid otherwise - and its text on one line, elided, in the alignment the model
// answers for the current snapshot (numbers right, texts as their column says). Only the text's
// layout is kept between paints (in `layouts`), so a new alignment shows at the next paint.
void paintGridCell(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index, CellTextLayouts& layouts);

// The colour a cell is filled with: the temporary-cell colour beyond the table's edge, the cell
// colour elsewhere. The open cell editor is filled with it too.
QColor cellBackgroundOf(const QModelIndex& index, const QPalette& palette);

// Room between a cell's text and its left and right edges.
inline constexpr int cellTextMargin = 4;

// The rectangle a cell's text is drawn in: inside the text margins, the grid lines outside it.
QRect cellTextRect(const QRect& cell);
