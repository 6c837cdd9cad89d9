#include "window/ColumnSizing.h"

#include "presenters/TableViewModel.h"

#include <algorithm>
#include <atomic>
#include <optional>
#include <cmath>
#include <thread>

namespace columnsizing {

namespace {

// The bytes of a text that can hold its measured part: up to the first line's end, at most
// four bytes per measured character.
std::string_view measuredBytes(std::string_view text)
{
    const std::size_t lineEnd = text.find_first_of("\r\n");
    std::string_view line = text.substr(0, lineEnd);
    return line.substr(0, static_cast<std::size_t>(measuredPrefix) * 4);
}

// The texts of one column that come near its widest estimate: the `limit` widest estimates,
// with their texts kept for measuring, and the widest estimate of the texts left out.
class Candidates {
public:
    explicit Candidates(std::size_t limit) : limit_(limit) {}

    void offer(double estimate, std::string_view text, bool isHeading)
    {
        if (estimate <= 0)
            return;
        if (kept_.size() == limit_) {
            if (estimate <= kept_.front().estimate) {
                leftOut_ = std::max(leftOut_, estimate);
                return;
            }
            leftOut_ = std::max(leftOut_, kept_.front().estimate);
            std::pop_heap(kept_.begin(), kept_.end(), narrower);
            kept_.pop_back();
        }
        kept_.push_back({estimate, std::string(measuredBytes(text)), isHeading});
        std::push_heap(kept_.begin(), kept_.end(), narrower);
    }

    void merge(const Candidates& other)
    {
        leftOut_ = std::max(leftOut_, other.leftOut_);
        for (const Candidate& candidate : other.kept_)
            offer(candidate.estimate, candidate.text, candidate.isHeading);
    }

    // The widest of the texts, measured with the font from the widest estimate down, as long as
    // an estimate could still be the widest. A text that was not measured counts with its
    // estimate and a little more: set together, characters come out at most a fraction of a
    // pixel each wider than their single advances (kerning and ligatures mostly draw them
    // closer). So a column may come out a little wide when very many texts estimate alike
    // (more than are kept), but never too narrow.
    double widest(const TextWidths& cells, const TextWidths* headings, double headingMargins)
    {
        const auto unmeasured = [](double estimate) { return estimate > 0 ? estimate * 1.02 + 1 : 0.0; };
        std::sort_heap(kept_.begin(), kept_.end(), narrower); // widest estimate first
        double widest = 0;
        for (const Candidate& candidate : kept_) {
            if (unmeasured(candidate.estimate) <= widest)
                break;
            const double width = candidate.isHeading && headings
                                     ? headings->measure(candidate.text) + headingMargins + textMargin
                                     : cells.measure(candidate.text) + textMargin;
            widest = std::max(widest, width);
        }
        std::make_heap(kept_.begin(), kept_.end(), narrower);
        return std::max(widest, unmeasured(leftOut_));
    }

private:
    struct Candidate {
        double estimate;
        std::string text;
        bool isHeading;
    };
    // A min-heap: the narrowest kept estimate in front.
    static bool narrower(const Candidate& a, const Candidate& b) { return a.estimate > b.estimate; }

    std::size_t limit_;
    std::vector<Candidate> kept_;
    double leftOut_ = 0;
};

// Offers the cells of the column's rows first ... last (all rows without a range).
void offerCells(const Table& table, int column, TextWidths& widths, Candidates& candidates,
                std::optional<std::pair<Index, Index>> rows = std::nullopt)
{
    const ColumnData* data = table.columnData(Index(static_cast<std::uint64_t>(column) + 1));
    if (!data)
        return;
    std::string scratch;
    const auto offer = [&](Index, CellRef cell) {
        switch (cell.kind()) {
        case CellRef::Kind::empty: return;
        case CellRef::Kind::text: candidates.offer(widths.estimate(cell.text()) + textMargin, cell.text(), false); return;
        default:
            scratch.clear();
            cell.appendDisplayText(scratch);
            candidates.offer(widths.estimate(scratch) + textMargin, scratch, false);
            return;
        }
    };
    if (rows)
        data->forEachInRange(rows->first, rows->second, offer);
    else
        data->forEach(offer);
}

// Runs work(item, thread) for items 0 ... count - 1 on up to `threads` threads, each thread
// taking the next item as it is free.
template <class Work> void spread(std::size_t count, int threads, const Work& work)
{
    const std::size_t used = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, threads)), 1, std::max<std::size_t>(1, count));
    std::atomic<std::size_t> next = 0;
    const auto run = [&](std::size_t thread) {
        for (std::size_t item = next++; item < count; item = next++)
            work(item, thread);
    };
    if (used == 1) {
        run(0);
        return;
    }
    std::vector<std::jthread> workers;
    for (std::size_t thread = 1; thread < used; ++thread)
        workers.emplace_back([&run, thread] { run(thread); });
    run(0);
}

// Rows of a long column that one thread estimates at a time.
constexpr std::uint64_t rowsPerPart = 1 << 16;

double fitted(double widest) { return std::min(maximumWidth, std::max(minimumWidth, widest)); }

std::size_t candidateLimit(std::size_t columns)
{
    const std::size_t share = static_cast<std::size_t>(measuredTextsPerTable) / std::max<std::size_t>(1, columns);
    return std::clamp<std::size_t>(share, 1, candidatesPerColumn);
}

} // namespace

QString measuredText(std::string_view text)
{
    const std::string_view bytes = measuredBytes(text);
    QString measured = QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    if (measured.size() > measuredPrefix)
        measured.truncate(measuredPrefix);
    return measured;
}

double textWidth(const QFontMetricsF& metrics, std::string_view text) { return metrics.horizontalAdvance(measuredText(text)); }

TextWidths::TextWidths(const QFont& font) : metrics_(font)
{
    for (char32_t character = 0; character < ascii_.size(); ++character)
        ascii_[character] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(character)));
}

double TextWidths::advance(char32_t character)
{
    if (character < ascii_.size())
        return ascii_[character];
    if (character < 0x10000) {
        if (basicPlane_.empty())
            basicPlane_.assign(0x10000, -1.0);
        double& width = basicPlane_[character];
        if (width < 0)
            width = metrics_.horizontalAdvance(QString::fromUcs4(&character, 1));
        return width;
    }
    const auto found = others_.find(character);
    if (found != others_.end())
        return found->second;
    const double width = metrics_.horizontalAdvance(QString::fromUcs4(&character, 1));
    others_.emplace(character, width);
    return width;
}

double TextWidths::estimate(std::string_view text)
{
    const std::string_view bytes = measuredBytes(text);
    double width = 0;
    int characters = 0;
    std::size_t at = 0;
    while (at < bytes.size() && characters < measuredPrefix) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        ++characters;
        if (lead < 0x80) {
            width += ascii_[lead];
            ++at;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t character = length == 1 ? 0xFFFD : lead & (0x7F >> length);
        for (int next = 1; next < length && at + static_cast<std::size_t>(next) < bytes.size(); ++next)
            character = (character << 6) | (static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(next)]) & 0x3F);
        at += static_cast<std::size_t>(length);
        width += advance(character);
    }
    return width;
}

double fittingWidth(const TableViewModel& viewModel, int column, const QFont& cellFont, double headingWidth)
{
    TextWidths cells(cellFont);
    Candidates candidates(candidatesPerColumn);
    offerCells(viewModel.table(), column, cells, candidates);
    return fitted(std::max(candidates.widest(cells, nullptr, 0), headingWidth));
}

std::vector<double> fittingWidths(const TableViewModel& viewModel, const std::vector<int>& columns, const QFont& cellFont,
                                  const HeadingFont& headingFont, std::stop_token stop, int threads)
{
    const std::size_t limit = candidateLimit(columns.size());
    const auto& headings = viewModel.columnViewModels();
    const Table& table = viewModel.table();
    // First the cells of long columns, in parts of rows spread over the threads; then each
    // column on its own: its cells (when not done in parts), its heading, and the texts
    // measured with the font.
    const std::uint64_t rows = table.tableSize().rows.value;
    const bool inParts = threads > 1 && rows > 2 * rowsPerPart;
    const std::uint64_t partsPerColumn = inParts ? (rows + rowsPerPart - 1) / rowsPerPart : 0;
    std::vector<Candidates> parts(columns.size() * partsPerColumn, Candidates(limit));
    std::vector<std::unique_ptr<TextWidths>> cellWidths(static_cast<std::size_t>(std::max(1, threads)));
    const auto cellsOf = [&](std::size_t thread) -> TextWidths& {
        if (!cellWidths[thread])
            cellWidths[thread] = std::make_unique<TextWidths>(cellFont);
        return *cellWidths[thread];
    };
    spread(parts.size(), threads, [&](std::size_t part, std::size_t thread) {
        if (stop.stop_requested())
            return;
        const std::uint64_t first = (part % partsPerColumn) * rowsPerPart + 1;
        const std::uint64_t last = std::min(rows, first + rowsPerPart - 1);
        offerCells(table, columns[part / partsPerColumn], cellsOf(thread), parts[part], std::pair{Index(first), Index(last)});
    });

    std::vector<double> widths(columns.size(), minimumWidth);
    std::vector<std::unique_ptr<TextWidths>> headingWidths(cellWidths.size());
    spread(columns.size(), threads, [&](std::size_t at, std::size_t thread) {
        if (stop.stop_requested())
            return;
        if (!headingWidths[thread])
            headingWidths[thread] = std::make_unique<TextWidths>(headingFont.font);
        TextWidths& cells = cellsOf(thread);
        const int column = columns[at];
        Candidates candidates(limit);
        if (column >= 0 && static_cast<std::size_t>(column) < headings.size()) {
            const std::string& title = headings[static_cast<std::size_t>(column)].title;
            candidates.offer(headingWidths[thread]->estimate(title) + headingFont.margins + textMargin, title, true);
        }
        if (inParts)
            for (std::uint64_t part = 0; part < partsPerColumn; ++part)
                candidates.merge(parts[at * partsPerColumn + part]);
        else
            offerCells(table, column, cells, candidates);
        widths[at] = fitted(candidates.widest(cells, headingWidths[thread].get(), headingFont.margins));
    });
    if (stop.stop_requested())
        return {};
    return widths;
}

double cellWidth(const QFontMetricsF& metrics, std::string_view text)
{
    return std::min(maximumWidth, textWidth(metrics, text) + textMargin);
}

int columnWidth(double fittingWidth) { return static_cast<int>(std::ceil(fittingWidth + widthMargin)); }

} // namespace columnsizing
