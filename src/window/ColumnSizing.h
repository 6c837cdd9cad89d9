#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stop_token>
#include <string_view>
#include <unordered_map>
#include <vector>

class QThreadPool;
class TableViewModel;

// How wide the grid's columns are: as wide as the widest cell text or the heading, with a
// margin, over every row of the table. Only a bounded prefix of a text's first line is
// measured, and no column grows beyond `maximumWidth`.
//
// Measuring a text with the font (shaping it) costs microseconds, too much for every cell of a
// million rows. So one pass over a column estimates each text's width from the advances of its
// single characters (a table lookup each), and only the few texts whose estimate could be the
// widest are measured with the font; the widest of those decides. The pass reads cells in
// place, without copying their texts, and may run on any thread.
namespace columnsizing {

inline constexpr double minimumWidth = 30;
inline constexpr double textMargin = 10;
inline constexpr double widthMargin = 8;
inline constexpr int measuredPrefix = 512;
inline constexpr double maximumWidth = 800;
// Per column the texts of the widest estimates are kept, this many at most (fewer when a table
// has so many columns that all of them together would keep more than `measuredTextsPerTable`),
// and measured with the font from the widest down while an estimate could still be the widest.
inline constexpr int candidatesPerColumn = 8;
inline constexpr int measuredTextsPerTable = 200'000;
// Up to this many cells a table is measured at once on the main thread; a larger one on worker
// threads, while its columns keep their widths until the measures come back.
inline constexpr std::uint64_t synchronousCells = 20'000;

// The part of a text that is measured: its first line, at most `measuredPrefix` characters.
QString measuredText(std::string_view text);
double textWidth(const QFontMetricsF& metrics, std::string_view text);

// Widths of texts in one font: estimated from single characters, or measured. Made, measured
// with and taught on one thread; once taught, any number of threads may estimate with it at
// once, as an estimate asks the font nothing.
class TextWidths {
public:
    explicit TextWidths(const QFont& font);
    // The sum of the advances of the measured text's characters: those of ASCII and of the
    // characters taught. A character not taught counts as wide as the font's widest.
    // With `untaught`, a character not taught sets it.
    double estimate(std::string_view text, bool* untaught = nullptr) const;
    // Measures the character's advance with the font, for estimates to come.
    void learn(char32_t character);
    double measure(std::string_view text) const { return textWidth(metrics_, text); }

private:
    double advance(char32_t character, bool* untaught) const;
    double asciiEstimate(std::string_view text) const;

    QFontMetricsF metrics_;
    // What a character not taught counts as.
    double widest_ = 0;
    std::array<double, 128> ascii_{};
    // The ASCII advances in 64ths of a pixel, when they all are whole 64ths (the font engines
    // lay text out in such units): summed as integers they give the very sum of the doubles,
    // without waiting for each floating-point addition in turn.
    std::array<std::int32_t, 128> asciiSixtyFourths_{};
    bool asciiInSixtyFourths_ = false;
    // The rest of the basic plane, filled as characters are taught (negative: not yet measured).
    std::vector<double> basicPlane_;
    std::unordered_map<char32_t, double> others_;
};

// What a column's heading adds: its title in the heading font with the header's margins.
struct HeadingFont {
    QFont font;
    double margins = 0;
};

// The fitting width of a 0-based grid column (without the width margin): the widest cell of the
// column, the heading's width, and the minimum, whichever is widest, capped at the maximum.
// `headingWidth` is the heading's measured width (0 for none).
double fittingWidth(const TableViewModel& viewModel, int column, const QFont& cellFont, double headingWidth);

// The widest cell of each 0-based column in the grid rows `lower` ... `upper` - 1 (0-based, rows
// below the table hold none), with the text margin, uncapped; 0 for a column without cells
// there. At most a little wider than the text, never narrower (as a fitting width). Measured
// on the calling thread: for a few rows, such as those inserted or removed by one change.
std::vector<double> widestCellsInRows(const TableViewModel& viewModel, const std::vector<int>& columns, std::uint64_t lower,
                                      std::uint64_t upper, const QFont& cellFont);

// The fitting widths of the 0-based columns, in their order, headings measured too. Work is
// spread over up to `threads` threads: the calling one and helpers of `helpers` (see
// helperThreads; without a pool the calling thread does it all). A stop request ends it early
// with what is measured so far left out (the result is then shorter). `likelyCharacters` are
// those beyond ASCII that the cells probably hold (from a sample of the file read; none for a
// sample of ASCII alone): when they hold no others, the pass that gathers the cells' characters
// is left out.
std::vector<double> fittingWidths(const TableViewModel& viewModel, const std::vector<int>& columns, const QFont& cellFont,
                                  const HeadingFont& headingFont, std::stop_token stop = {}, int threads = 1,
                                  QThreadPool* helpers = nullptr,
                                  const std::optional<std::vector<char32_t>>& likelyCharacters = std::nullopt);

// The pool the helpers of measures run on, one for all grids so that measures of many windows
// together start no more helpers than the machine has threads. Not Qt's global pool: its raster
// engine hands parts of large fills there and waits for them, and a measure's helpers there kept
// the main thread's paints waiting until they were done. Made when asked for while no one holds
// it, it ends, waiting for its helpers, as its last holder lets go: whoever measures with it
// holds it until its measures have ended. Main thread.
std::shared_ptr<QThreadPool> helperThreads();

// Makes the calling thread's font engines for the fonts, with the fallback fonts of the marks
// that booleans show and of the characters of `sampleText` (UTF-8, such as the start of a file
// being read): what a measure on this thread would otherwise start with. They live as long as
// the thread.
// Returns the sample's characters beyond ASCII that it measured.
std::vector<char32_t> makeFonts(const QFont& cellFont, const HeadingFont& headingFont, std::string_view sampleText = {});

// The width of one cell's text in a column (with the text margin, capped): what an edited
// cell needs at least.
double cellWidth(const QFontMetricsF& metrics, std::string_view text);

// The width a column is given for a fitting width.
int columnWidth(double fittingWidth);

} // namespace columnsizing

// The fitting widths measured so far, by 0-based column, until the column's contents change.
class ColumnWidthCache {
public:
    const double* width(int column) const
    {
        const auto at = static_cast<std::size_t>(column);
        return column >= 0 && at < widths_.size() && widths_[at] >= 0 ? &widths_[at] : nullptr;
    }
    void store(int column, double width)
    {
        if (column < 0)
            return;
        const auto at = static_cast<std::size_t>(column);
        if (at >= widths_.size())
            widths_.resize(at + 1, unknown);
        widths_[at] = width;
    }
    void remove(int column)
    {
        if (width(column))
            widths_[static_cast<std::size_t>(column)] = unknown;
    }
    void clear() { widths_.clear(); }

private:
    static constexpr double unknown = -1;
    std::vector<double> widths_;
};
