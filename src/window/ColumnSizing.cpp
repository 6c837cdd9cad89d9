#include "window/ColumnSizing.h"

#include "presenters/TableViewModel.h"
#include "window/GridModel.h"

#include <algorithm>
#include <cmath>

namespace columnsizing {

QString measuredText(std::string_view text)
{
    const std::size_t lineEnd = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    // Four bytes per character at most: enough bytes for the prefix, then cut in characters.
    line = line.substr(0, static_cast<std::size_t>(measuredPrefix) * 4);
    QString measured = QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()));
    if (measured.size() > measuredPrefix)
        measured.truncate(measuredPrefix);
    return measured;
}

double textWidth(const QFontMetricsF& metrics, std::string_view text)
{
    return metrics.horizontalAdvance(measuredText(text));
}

double fittingWidth(const TableViewModel& viewModel, int column, const QFontMetricsF& cellMetrics, double headingWidth,
                    RowRange visibleRows)
{
    const int rows = GridModel::rowsOf(&viewModel);
    const Table& table = viewModel.table();
    const std::optional<Coordinates> first = Coordinates::fromZeroBased(column, 0);
    double widest = 0;
    auto measure = [&](int row) {
        if (!first || row < 0 || row >= rows)
            return;
        const CellData cell = table.cellData(first->column, Index(static_cast<std::uint64_t>(row) + 1));
        if (cell.kind() == CellData::Kind::empty)
            return;
        widest = std::max(widest, textWidth(cellMetrics, cell.displayText()) + textMargin);
    };
    if (rows <= allRowsLimit) {
        for (int row = 0; row < rows; ++row)
            measure(row);
    } else {
        for (int row = 0; row < sampledEdgeRows; ++row)
            measure(row);
        for (int row = rows - sampledEdgeRows; row < rows; ++row)
            measure(row);
        const int lastVisible = std::min(visibleRows.last, visibleRows.first + allRowsLimit);
        for (int row = visibleRows.first; row <= lastVisible; ++row)
            measure(row);
    }
    return std::min(maximumWidth, std::max({minimumWidth, widest, headingWidth}));
}

int columnWidth(double fittingWidth) { return static_cast<int>(std::ceil(fittingWidth + widthMargin)); }

} // namespace columnsizing
