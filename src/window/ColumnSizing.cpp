#include "window/ColumnSizing.h"

#include "presenters/TableViewModel.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <bit>
#include <charconv>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <cmath>
#include <set>
#include <thread>

namespace columnsizing {

namespace {

// The bytes of a text that can hold its measured part: up to the first line's end, at most
// four bytes per measured character.
std::string_view measuredBytes(std::string_view text)
{
    std::string_view bytes = text.substr(0, static_cast<std::size_t>(measuredPrefix) * 4);
    for (const char lineEnd : {'\n', '\r'})
        if (const void* found = std::memchr(bytes.data(), lineEnd, bytes.size()))
            bytes = bytes.substr(0, static_cast<std::size_t>(static_cast<const char*>(found) - bytes.data()));
    return bytes;
}

// Calls ascii(byte) or other(character) for each character of the measured part of the text,
// decoded from UTF-8: up to its first line end, at most `measuredPrefix` characters.
template <class Ascii, class Other> void forEachMeasuredCharacter(std::string_view text, Ascii&& ascii, Other&& other)
{
    const std::string_view bytes = text.substr(0, static_cast<std::size_t>(measuredPrefix) * 4);
    int characters = 0;
    std::size_t at = 0;
    while (at < bytes.size() && characters < measuredPrefix) {
        const auto lead = static_cast<unsigned char>(bytes[at]);
        ++characters;
        if (lead < 0x80) {
            if (lead == '\n' || lead == '\r')
                return;
            ascii(lead);
            ++at;
            continue;
        }
        const int length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
        char32_t character = length == 1 ? 0xFFFD : lead & (0x7F >> length);
        for (int next = 1; next < length && at + static_cast<std::size_t>(next) < bytes.size(); ++next)
            character = (character << 6) | (static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(next)]) & 0x3F);
        at += static_cast<std::size_t>(length);
        other(character);
    }
}

bool isAscii(std::string_view bytes)
{
    std::size_t at = 0;
    for (; at + 8 <= bytes.size(); at += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + at, 8);
        if (word & 0x8080808080808080ull)
            return false;
    }
    for (; at < bytes.size(); ++at)
        if (static_cast<unsigned char>(bytes[at]) >= 0x80)
            return false;
    return true;
}

// The characters beyond ASCII that measured texts hold: what a TextWidths is taught before
// threads estimate with it.
class CharactersSeen {
public:
    void addFrom(std::string_view text)
    {
        if (isAscii(text.substr(0, static_cast<std::size_t>(measuredPrefix) * 4)))
            return;
        forEachMeasuredCharacter(text, [](unsigned char) {}, [this](char32_t character) { add(character); });
    }

    void add(char32_t character)
    {
        if (character >= 0x10000) {
            others_.insert(character);
            return;
        }
        if (basicPlane_.empty())
            basicPlane_.assign(0x10000 / 64, 0);
        basicPlane_[character / 64] |= std::uint64_t(1) << (character % 64);
    }

    // Of the other kinds of cells, booleans show marks beyond ASCII; numbers and null do not.
    void addOtherKindsOfCells()
    {
        addFrom(celltext::trueText);
        addFrom(celltext::falseText);
    }

    void teach(TextWidths& widths) const
    {
        for (std::size_t word = 0; word < basicPlane_.size(); ++word)
            for (std::uint64_t bits = basicPlane_[word]; bits != 0; bits &= bits - 1)
                widths.learn(static_cast<char32_t>(word * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        for (const char32_t character : others_)
            widths.learn(character);
    }

private:
    std::vector<std::uint64_t> basicPlane_;
    std::set<char32_t> others_;
};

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

// Rows of a column: first ... last, or all without a range.
using RowRange = std::optional<std::pair<Index, Index>>;

// Adds the characters of the texts in the column's rows (other cells show ASCII).
void scanCells(const Table& table, int column, CharactersSeen& seen, RowRange rows = std::nullopt)
{
    const ColumnData* data = table.columnData(Index(static_cast<std::uint64_t>(column) + 1));
    if (!data)
        return;
    const auto scan = [&](Index, CellRef cell) {
        if (cell.kind() == CellRef::Kind::text)
            seen.addFrom(cell.text());
    };
    if (rows)
        data->forEachInRange(rows->first, rows->second, scan);
    else
        data->forEach(scan);
}

// Offers the cells of the column's rows.
// With `untaught`, a text with a character the widths were not taught sets it.
void offerCells(const Table& table, int column, const TextWidths& widths, Candidates& candidates, RowRange rows = std::nullopt,
                bool* untaught = nullptr)
{
    const ColumnData* data = table.columnData(Index(static_cast<std::uint64_t>(column) + 1));
    if (!data)
        return;
    std::string scratch;
    const auto offer = [&](Index, CellRef cell) {
        switch (cell.kind()) {
        case CellRef::Kind::empty: return;
        case CellRef::Kind::text: candidates.offer(widths.estimate(cell.text(), untaught) + textMargin, cell.text(), false); return;
        case CellRef::Kind::integer: {
            char digits[24];
            const auto end = std::to_chars(digits, digits + sizeof digits, cell.intValue()).ptr;
            const std::string_view text(digits, static_cast<std::size_t>(end - digits));
            candidates.offer(widths.estimate(text) + textMargin, text, false);
            return;
        }
        default:
            scratch.clear();
            cell.appendDisplayText(scratch);
            candidates.offer(widths.estimate(scratch, untaught) + textMargin, scratch, false);
            return;
        }
    };
    if (rows)
        data->forEachInRange(rows->first, rows->second, offer);
    else
        data->forEach(offer);
}

// Runs work(item, thread) for items 0 ... count - 1 on this thread and up to `threads` - 1
// helpers of the pool (none without one), each taking the next item as it is free; returns once
// every item is done. Helpers that start only after every item was taken leave at once, and
// nothing waits for them: where the pool is busy, this thread does more. Pool threads outlive
// the measure, so the work must not make font engines (see spreadOnOwnThreads); starting new
// threads instead took 2-10 ms of a measure under load, each time.
template <class Work> void spread(std::size_t count, int threads, QThreadPool* helpers, const Work& work)
{
    struct Progress {
        std::atomic<std::size_t> next = 0;
        std::size_t done = 0;
        std::mutex mutex;
        std::condition_variable allDone;
    };
    const auto progress = std::make_shared<Progress>();
    const auto run = [progress, count, &work](std::size_t thread) {
        for (std::size_t item = progress->next++; item < count; item = progress->next++) {
            work(item, thread);
            const std::lock_guard lock(progress->mutex);
            if (++progress->done == count)
                progress->allDone.notify_all();
        }
    };
    const std::size_t started =
        helpers ? std::min<std::size_t>(static_cast<std::size_t>(std::max(1, threads)) - 1, count > 0 ? count - 1 : 0) : 0;
    for (std::size_t thread = 1; thread <= started; ++thread)
        helpers->start([run, thread] { run(thread); });
    run(0);
    std::unique_lock lock(progress->mutex);
    progress->allDone.wait(lock, [&] { return progress->done == count; });
}

// As spread, on threads of its own that end with it: for work that makes font engines, which
// live as long as their thread.
template <class Work> void spreadOnOwnThreads(std::size_t count, int threads, const Work& work)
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

// Rows of a long column that one thread goes through at a time: enough parts that every thread
// has several to take, none longer than the most.
constexpr std::uint64_t fewestRowsPerPart = 1 << 13;
constexpr std::uint64_t mostRowsPerPart = 1 << 16;

std::uint64_t rowsPerPart(std::uint64_t rows, std::size_t columns, int threads)
{
    const std::uint64_t partsWanted = (4 * static_cast<std::uint64_t>(threads) + columns - 1) / std::max<std::size_t>(1, columns);
    return std::clamp((rows + partsWanted - 1) / std::max<std::uint64_t>(1, partsWanted), fewestRowsPerPart, mostRowsPerPart);
}

double fitted(double widest) { return std::min(maximumWidth, std::max(minimumWidth, widest)); }

// The most characters of a sample that makeFonts measures: enough for the scripts a file uses.
constexpr std::size_t maximumSampledCharacters = 256;

// Up to this many columns, the texts that could be the widest are measured on one thread.
constexpr std::size_t columnsMeasuredOnOneThread = 4096;

// A font of the same description that shares nothing with the given one.
QFont detachedCopy(const QFont& font)
{
    QFont copy;
    copy.fromString(font.toString());
    return copy;
}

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

TextWidths::TextWidths(const QFont& font) : metrics_(font), widest_(metrics_.maxWidth())
{
    asciiInSixtyFourths_ = true;
    for (char32_t character = 0; character < ascii_.size(); ++character) {
        ascii_[character] = metrics_.horizontalAdvance(QChar(static_cast<char16_t>(character)));
        // Whole 64ths, and few enough that the longest measured text's sum stays exact.
        const double sixtyFourths = ascii_[character] * 64;
        if (sixtyFourths != std::floor(sixtyFourths) || sixtyFourths < 0 || sixtyFourths > 1 << 20)
            asciiInSixtyFourths_ = false;
        else
            asciiSixtyFourths_[character] = static_cast<std::int32_t>(sixtyFourths);
    }
}

void TextWidths::learn(char32_t character)
{
    if (character < ascii_.size())
        return;
    const auto measured = [&] { return metrics_.horizontalAdvance(QString::fromUcs4(&character, 1)); };
    if (character < 0x10000) {
        if (basicPlane_.empty())
            basicPlane_.assign(0x10000, -1.0);
        if (basicPlane_[character] < 0)
            basicPlane_[character] = measured();
        return;
    }
    if (!others_.contains(character))
        others_.emplace(character, measured());
}

double TextWidths::advance(char32_t character, bool* untaught) const
{
    if (character < ascii_.size())
        return ascii_[character];
    if (character < 0x10000 && !basicPlane_.empty() && basicPlane_[character] >= 0)
        return basicPlane_[character];
    if (character >= 0x10000)
        if (const auto found = others_.find(character); found != others_.end())
            return found->second;
    if (untaught)
        *untaught = true;
    return widest_;
}

// The estimate of a text whose measured part is ASCII, summed in 64ths; negative for other texts.
double TextWidths::asciiEstimate(std::string_view text) const
{
    const std::size_t length = std::min(text.size(), static_cast<std::size_t>(measuredPrefix));
    std::int64_t sum = 0;
    for (std::size_t at = 0; at < length; ++at) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80)
            return -1;
        if (byte == '\n' || byte == '\r')
            break;
        sum += asciiSixtyFourths_[byte];
    }
    return static_cast<double>(sum) / 64;
}

double TextWidths::estimate(std::string_view text, bool* untaught) const
{
    if (asciiInSixtyFourths_)
        if (const double ascii = asciiEstimate(text); ascii >= 0)
            return ascii;
    double width = 0;
    forEachMeasuredCharacter(
        text, [&](unsigned char byte) { width += ascii_[byte]; }, [&](char32_t character) { width += advance(character, untaught); });
    return width;
}

namespace {

// The widest cell of each column in the rows (all without a range), text margin included; 0
// for a column without cells there. Measured on the calling thread.
std::vector<double> widestCells(const Table& table, const std::vector<int>& columns, const QFont& cellFont, RowRange rows)
{
    TextWidths cells(cellFont);
    CharactersSeen seen;
    seen.addOtherKindsOfCells();
    for (const int column : columns)
        scanCells(table, column, seen, rows);
    seen.teach(cells);
    std::vector<double> widest;
    widest.reserve(columns.size());
    for (const int column : columns) {
        Candidates candidates(candidatesPerColumn);
        offerCells(table, column, cells, candidates, rows);
        widest.push_back(candidates.widest(cells, nullptr, 0));
    }
    return widest;
}

} // namespace

double fittingWidth(const TableViewModel& viewModel, int column, const QFont& cellFont, double headingWidth)
{
    return fitted(std::max(widestCells(viewModel.table(), {column}, cellFont, std::nullopt).front(), headingWidth));
}

std::vector<double> widestCellsInRows(const TableViewModel& viewModel, const std::vector<int>& columns, std::uint64_t lower,
                                      std::uint64_t upper, const QFont& cellFont)
{
    upper = std::min(upper, viewModel.table().tableSize().rows.value);
    if (lower >= upper)
        return std::vector<double>(columns.size(), 0.0);
    return widestCells(viewModel.table(), columns, cellFont, std::pair{Index(lower + 1), Index(upper)});
}

std::vector<double> fittingWidths(const TableViewModel& viewModel, const std::vector<int>& columns, const QFont& cellFont,
                                  const HeadingFont& headingFont, std::stop_token stop, int threads, QThreadPool* helpers,
                                  const std::optional<std::vector<char32_t>>& likelyCharacters)
{
    const std::size_t limit = candidateLimit(columns.size());
    const auto& headings = viewModel.columnViewModels();
    const Table& table = viewModel.table();
    const auto titleOf = [&](int column) -> const std::string* {
        return column >= 0 && static_cast<std::size_t>(column) < headings.size() ? &headings[static_cast<std::size_t>(column)].title
                                                                                  : nullptr;
    };
    // The cells of long columns go in parts of rows, the others a column at a time.
    const std::uint64_t rows = table.tableSize().rows.value;
    const std::uint64_t partRows = rowsPerPart(rows, columns.size(), threads);
    const bool inParts = threads > 1 && rows > partRows;
    const std::uint64_t partsPerColumn = inParts ? (rows + partRows - 1) / partRows : 1;
    const std::size_t items = columns.size() * partsPerColumn;
    const auto cellsOfItem = [&](std::size_t item) -> std::pair<int, RowRange> {
        const int column = columns[item / partsPerColumn];
        if (!inParts)
            return {column, std::nullopt};
        const std::uint64_t first = (item % partsPerColumn) * partRows + 1;
        return {column, std::pair{Index(first), Index(std::min(rows, first + partRows - 1))}};
    };
    const std::size_t threadCount = static_cast<std::size_t>(std::max(1, threads));

    std::optional<TextWidths> cells, headingTexts;
    const auto makeFonts = [&] {
        cells.emplace(cellFont);
        headingTexts.emplace(headingFont.font);
    };
    std::vector<Candidates> found;
    // With `untaught`, a thread that met a character the cells' widths were not taught sets its
    // flag there.
    const auto offerAll = [&](std::vector<char>* untaught) {
        found.assign(items, Candidates(limit));
        spread(items, threads, helpers, [&](std::size_t item, std::size_t thread) {
            if (stop.stop_requested())
                return;
            const auto [column, range] = cellsOfItem(item);
            // Gathered apart and stored once: neighbouring items share cache lines, and every
            // offer writes to its candidates, so threads offering into the vector's items in
            // place would take the lines from each other at every cell.
            Candidates candidates(limit);
            bool unknown = false;
            offerCells(table, column, *cells, candidates, range, untaught ? &unknown : nullptr);
            if (unknown)
                (*untaught)[thread] = 1;
            found[item] = std::move(candidates);
        });
    };

    // The characters the cells probably hold are taught first; only when a cell holds another
    // are the offers made again, after the pass below.
    bool offered = false;
    if (likelyCharacters) {
        makeFonts();
        CharactersSeen likely;
        likely.addOtherKindsOfCells();
        for (const char32_t character : *likelyCharacters)
            likely.add(character);
        likely.teach(*cells);
        std::vector<char> untaught(threadCount, 0);
        offerAll(&untaught);
        offered = std::none_of(untaught.begin(), untaught.end(), [](char flag) { return flag != 0; });
    }
    if (!offered) {
        // Font engines are made per thread, one thread after another, and making them took
        // longer than estimating every cell. So the characters the texts hold beyond ASCII are
        // gathered on every thread, measured on this one alone, and the estimates then read
        // their advances.
        std::vector<CharactersSeen> seen(threadCount);
        seen.front().addOtherKindsOfCells();
        spread(items, threads, helpers, [&](std::size_t item, std::size_t thread) {
            if (stop.stop_requested())
                return;
            // The fonts are made on this thread while the others go on.
            if (thread == 0 && !cells)
                makeFonts();
            const auto [column, range] = cellsOfItem(item);
            scanCells(table, column, seen[thread], range);
        });
        if (!cells)
            makeFonts();
        for (const CharactersSeen& characters : seen)
            characters.teach(*cells);
        offerAll(nullptr);
    }
    TextWidths& cellWidths = *cells;
    TextWidths& headingWidths = *headingTexts;
    {
        CharactersSeen titles;
        for (const int column : columns)
            if (const std::string* title = titleOf(column))
                titles.addFrom(*title);
        titles.teach(headingWidths);
    }

    // Each column: its heading, its parts, and the texts that could be the widest measured with
    // the font - here, unless there are so many columns that other threads' own engines pay.
    std::vector<double> widths(columns.size(), minimumWidth);
    const auto finish = [&](std::size_t at, const TextWidths& cells, const TextWidths& headingTexts) {
        Candidates candidates(limit);
        if (const std::string* title = titleOf(columns[at]))
            candidates.offer(headingWidths.estimate(*title) + headingFont.margins + textMargin, *title, true);
        for (std::uint64_t part = 0; part < partsPerColumn; ++part)
            candidates.merge(found[at * partsPerColumn + part]);
        widths[at] = fitted(candidates.widest(cells, &headingTexts, headingFont.margins));
    };
    if (columns.size() <= columnsMeasuredOnOneThread) {
        for (std::size_t at = 0; at < columns.size() && !stop.stop_requested(); ++at)
            finish(at, cellWidths, headingWidths);
    } else {
        std::vector<std::unique_ptr<TextWidths>> cellFonts(threadCount), headingFonts(threadCount);
        spreadOnOwnThreads(columns.size(), threads, [&](std::size_t at, std::size_t thread) {
            if (stop.stop_requested())
                return;
            if (thread == 0) {
                finish(at, cellWidths, headingWidths);
                return;
            }
            // Fonts of their own: a font shared with another thread would have its engines
            // swapped at every call.
            if (!cellFonts[thread]) {
                cellFonts[thread] = std::make_unique<TextWidths>(detachedCopy(cellFont));
                headingFonts[thread] = std::make_unique<TextWidths>(detachedCopy(headingFont.font));
            }
            finish(at, *cellFonts[thread], *headingFonts[thread]);
        });
    }
    if (stop.stop_requested())
        return {};
    return widths;
}

std::shared_ptr<QThreadPool> helperThreads()
{
    static std::weak_ptr<QThreadPool> shared;
    std::shared_ptr<QThreadPool> pool = shared.lock();
    if (!pool)
        shared = pool = std::make_shared<QThreadPool>();
    return pool;
}

std::vector<char32_t> makeFonts(const QFont& cellFont, const HeadingFont& headingFont, std::string_view sampleText)
{
    // Copies that share nothing with the fonts the main thread draws with meanwhile: the engines
    // are kept by the thread for any font of the same description.
    TextWidths cells(detachedCopy(cellFont));
    CharactersSeen marks;
    marks.addOtherKindsOfCells();
    marks.teach(cells);
    // A text of another script makes its fallback font the first time (some 5 ms for CJK).
    std::set<char32_t> sampled;
    for (const char32_t character : QString::fromUtf8(sampleText.data(), static_cast<qsizetype>(sampleText.size())).toUcs4())
        if (character >= 0x80 && sampled.size() < maximumSampledCharacters && sampled.insert(character).second)
            cells.learn(character);
    TextWidths headings(detachedCopy(headingFont.font));
    return {sampled.begin(), sampled.end()};
}

double cellWidth(const QFontMetricsF& metrics, std::string_view text)
{
    return std::min(maximumWidth, textWidth(metrics, text) + textMargin);
}

int columnWidth(double fittingWidth) { return static_cast<int>(std::ceil(fittingWidth + widthMargin)); }

} // namespace columnsizing
