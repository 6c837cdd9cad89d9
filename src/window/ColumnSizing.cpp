#include "window/ColumnSizing.h"

#include "presenters/TableViewModel.h"

#include <algorithm>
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
// with their texts kept for measuring.
class Candidates {
public:
    explicit Candidates(std::size_t limit) : limit_(limit) {}

    void offer(double estimate, std::string_view text, bool isHeading)
    {
        if (estimate <= 0)
            return;
        if (kept_.size() == limit_) {
            if (estimate <= kept_.front().estimate)
                return;
            std::pop_heap(kept_.begin(), kept_.end(), narrower);
            kept_.pop_back();
        }
        kept_.push_back({estimate, std::string(measuredBytes(text)), isHeading});
        std::push_heap(kept_.begin(), kept_.end(), narrower);
    }

    // The widest measured width among the texts whose estimate comes near the widest one.
    double widest(const TextWidths& cells, const TextWidths* headings, double headingMargins) const
    {
        double best = 0;
        for (const Candidate& candidate : kept_)
            best = std::max(best, candidate.estimate);
        double widest = 0;
        for (const Candidate& candidate : kept_) {
            if (candidate.estimate < best * candidateShare)
                continue;
            const double width = candidate.isHeading && headings
                                     ? headings->measure(candidate.text) + headingMargins + textMargin
                                     : cells.measure(candidate.text) + textMargin;
            widest = std::max(widest, width);
        }
        return widest;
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
};

void offerCells(const Table& table, int column, TextWidths& widths, Candidates& candidates)
{
    const ColumnData* data = table.columnData(Index(static_cast<std::uint64_t>(column) + 1));
    if (!data)
        return;
    std::string scratch;
    data->forEach([&](Index, CellRef cell) {
        switch (cell.kind()) {
        case CellRef::Kind::empty: return;
        case CellRef::Kind::text: candidates.offer(widths.estimate(cell.text()) + textMargin, cell.text(), false); return;
        default:
            scratch.clear();
            cell.appendDisplayText(scratch);
            candidates.offer(widths.estimate(scratch) + textMargin, scratch, false);
            return;
        }
    });
}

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

TextWidths::TextWidths(const QFont& font) : font_(font), metrics_(font_)
{
    for (char32_t character = 0; character < ascii_.size(); ++character)
        ascii_[character] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(character)));
}

double TextWidths::advance(char32_t character)
{
    if (character < ascii_.size())
        return ascii_[character];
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
    std::vector<double> widths(columns.size(), minimumWidth);
    const std::size_t limit = candidateLimit(columns.size());
    const auto& headings = viewModel.columnViewModels();
    const auto measureBlock = [&](std::size_t first, std::size_t last) {
        TextWidths cells(cellFont);
        TextWidths headingWidths(headingFont.font);
        for (std::size_t at = first; at < last && !stop.stop_requested(); ++at) {
            const int column = columns[at];
            Candidates candidates(limit);
            if (column >= 0 && static_cast<std::size_t>(column) < headings.size()) {
                const std::string& title = headings[static_cast<std::size_t>(column)].title;
                candidates.offer(headingWidths.estimate(title) + headingFont.margins + textMargin, title, true);
            }
            offerCells(viewModel.table(), column, cells, candidates);
            widths[at] = fitted(candidates.widest(cells, &headingWidths, headingFont.margins));
        }
    };
    const std::size_t blocks = std::clamp<std::size_t>(static_cast<std::size_t>(std::max(1, threads)), 1, columns.size());
    if (blocks <= 1) {
        measureBlock(0, columns.size());
    } else {
        std::vector<std::jthread> workers;
        const std::size_t per = (columns.size() + blocks - 1) / blocks;
        for (std::size_t first = 0; first < columns.size(); first += per)
            workers.emplace_back([&, first, per] { measureBlock(first, std::min(columns.size(), first + per)); });
    }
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
