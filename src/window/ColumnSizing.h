#pragma once

#include <QFontMetricsF>
#include <QString>

#include <map>
#include <string_view>

class TableViewModel;

// How wide the grid's columns are: as wide as the widest cell text or the heading, with a
// margin. A table of up to `allRowsLimit` rows is measured whole; a larger one only on a
// bounded sample (its first and last rows, the rows in view, and while editing the edited
// text), so that sizing never grows with the row count. Only a bounded prefix of a text's
// first line is measured, and no column grows beyond `maximumWidth`.
namespace columnsizing {

inline constexpr double minimumWidth = 30;
inline constexpr double textMargin = 10;
inline constexpr double widthMargin = 8;
inline constexpr int allRowsLimit = 511;
inline constexpr int sampledEdgeRows = 128;
inline constexpr int measuredPrefix = 512;
inline constexpr double maximumWidth = 800;

// The part of a text that is measured: its first line, at most `measuredPrefix` characters.
QString measuredText(std::string_view text);
double textWidth(const QFontMetricsF& metrics, std::string_view text);

struct RowRange {
    int first = 0;
    int last = -1; // inclusive; empty when below first
};

// The fitting width of a 0-based grid column (without the width margin): the widest measured
// cell of the rows measured, the heading's width, and the minimum, whichever is widest,
// capped at the maximum.
double fittingWidth(const TableViewModel& viewModel, int column, const QFontMetricsF& cellMetrics,
                    double headingWidth, RowRange visibleRows);

// The width a column is given for a fitting width.
int columnWidth(double fittingWidth);

} // namespace columnsizing

// The fitting widths measured so far, by 0-based column, until the column's contents change.
class ColumnWidthCache {
public:
    const double* width(int column) const
    {
        const auto found = widths_.find(column);
        return found == widths_.end() ? nullptr : &found->second;
    }
    void store(int column, double width) { widths_[column] = width; }
    void remove(int column) { widths_.erase(column); }
    void clear() { widths_.clear(); }

private:
    std::map<int, double> widths_;
};
