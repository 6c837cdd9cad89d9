// Drives the chunked column storage through long random sequences of edits and compares it,
// after every step, with a plain ordered map that does the same edits the obvious way.

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {


constexpr std::uint64_t rowsInUse = 10'000;
// Far enough apart that two rows no longer fit one chunk's 32-bit offsets.
constexpr std::uint64_t farRow = 6'000'000'000ull;

// The obvious implementation of every column edit: a sorted list of (row, value). The values
// sit in a pool of their own, so that inserting into the list moves plain numbers only.
class Reference {
public:
    struct Entry {
        std::uint64_t row;
        std::size_t value;
    };

    std::size_t size() const { return entries_.size(); }
    std::uint64_t rowAt(std::size_t position) const { return entries_[position].row; }
    std::uint64_t nextRowFrom(std::uint64_t row) const
    {
        auto it = lowerBound(row);
        return it == entries_.end() ? entries_.front().row : it->row;
    }
    const CellData* find(std::uint64_t row) const
    {
        auto it = lowerBound(row);
        return it != entries_.end() && it->row == row ? &values_[it->value] : nullptr;
    }
    std::vector<std::pair<std::uint64_t, CellData>> cells() const
    {
        std::vector<std::pair<std::uint64_t, CellData>> result;
        result.reserve(entries_.size());
        for (const Entry& entry : entries_)
            result.emplace_back(entry.row, values_[entry.value]);
        return result;
    }

    void store(std::uint64_t row, const CellData& value)
    {
        values_.push_back(value);
        auto it = lowerBound(row);
        if (it != entries_.end() && it->row == row)
            entries_[std::size_t(it - entries_.begin())].value = values_.size() - 1;
        else
            entries_.insert(it, Entry{row, values_.size() - 1});
    }
    // Many cells at once, in ascending rows: one merge instead of an insertion per cell.
    void storeAscending(const std::vector<std::pair<std::uint64_t, CellData>>& cells)
    {
        std::vector<Entry> added;
        for (const auto& [row, value] : cells) {
            values_.push_back(value);
            added.push_back(Entry{row, values_.size() - 1});
        }
        std::vector<Entry> merged;
        merged.reserve(entries_.size() + added.size());
        auto old = entries_.begin();
        for (const Entry& entry : added) {
            for (; old != entries_.end() && old->row < entry.row; ++old)
                merged.push_back(*old);
            if (old != entries_.end() && old->row == entry.row)
                ++old;
            merged.push_back(entry);
        }
        merged.insert(merged.end(), old, entries_.end());
        entries_ = std::move(merged);
    }
    void erase(std::uint64_t row)
    {
        auto it = lowerBound(row);
        if (it != entries_.end() && it->row == row)
            entries_.erase(it);
    }
    void setCellData(std::uint64_t row, const CellData& value)
    {
        if (value.isEmpty())
            erase(row);
        else
            store(row, value);
    }
    void shiftRows(std::uint64_t from, std::uint64_t count)
    {
        for (auto it = mutableLowerBound(from); it != entries_.end(); ++it)
            it->row += count;
    }
    void removeRow(std::uint64_t at)
    {
        erase(at);
        for (auto it = mutableLowerBound(at); it != entries_.end(); ++it)
            it->row -= 1;
    }
    void cutout(std::uint64_t first, std::uint64_t last)
    {
        entries_.erase(std::upper_bound(entries_.begin(), entries_.end(), last,
                                        [](std::uint64_t r, const Entry& e) { return r < e.row; }),
                       entries_.end());
        entries_.erase(entries_.begin(), mutableLowerBound(first));
        for (Entry& entry : entries_)
            entry.row -= first - 1;
    }
    // The entry of that kind with the largest row below `to`, else the one with the smallest row above it.
    std::optional<std::pair<std::uint64_t, CellData>> nearest(std::uint64_t to, CellData::Kind kind) const
    {
        auto at = lowerBound(to);
        for (auto it = at; it != entries_.begin();)
            if (--it; values_[it->value].kind() == kind)
                return std::pair(it->row, values_[it->value]);
        for (auto it = at; it != entries_.end(); ++it)
            if (it->row != to && values_[it->value].kind() == kind)
                return std::pair(it->row, values_[it->value]);
        return std::nullopt;
    }

private:
    std::vector<Entry>::const_iterator lowerBound(std::uint64_t row) const
    {
        return std::lower_bound(entries_.begin(), entries_.end(), row, [](const Entry& e, std::uint64_t r) { return e.row < r; });
    }
    std::vector<Entry>::iterator mutableLowerBound(std::uint64_t row)
    {
        return entries_.begin() + (lowerBound(row) - entries_.begin());
    }

    std::vector<Entry> entries_;
    std::vector<CellData> values_;
};

using Cells = std::vector<std::pair<std::uint64_t, CellData>>;

class RandomEdits {
public:
    explicit RandomEdits(unsigned seed) : random_(seed) {}

    std::uint64_t number(std::uint64_t low, std::uint64_t high) { return std::uniform_int_distribution<std::uint64_t>(low, high)(random_); }
    bool chance(int percent) { return number(1, 100) <= std::uint64_t(percent); }

    std::uint64_t row()
    {
        if (chance(2))
            return farRow + number(0, 50);
        return number(1, rowsInUse + 200);
    }

    CellData value()
    {
        switch (number(0, 8)) {
        case 0: return CellData::empty();
        case 1: return CellData::null();
        case 2: return CellData::boolean(chance(50));
        case 3: return CellData::integer(std::int64_t(number(0, 2'000'000)) - 1'000'000);
        case 4: return CellData::real(double(number(0, 1'000'000)) / 8.0);
        case 5: return CellData::text("");
        case 6: return CellData::text(textAroundEightBytes());
        default: return CellData::text(std::string(number(1, 40), char('a' + number(0, 25))));
        }
    }

    // Texts of 6 to 10 bytes, around the longest one a cell's slot holds, of letters, NUL
    // bytes and two-byte letters, so that neighbouring cells differ in their last bytes.
    std::string textAroundEightBytes()
    {
        std::string result;
        const std::size_t length = number(6, 10);
        while (result.size() < length) {
            switch (number(0, 3)) {
            case 0: result += '\0'; break;
            case 1: if (result.size() + 2 <= length) { result += "\xC3\xA9"; break; } [[fallthrough]];
            default: result += char('a' + number(0, 25)); break;
            }
        }
        return result;
    }

private:
    std::mt19937_64 random_;
};

void expectSameColumn(const ColumnData& column, const Cells& expected, const std::string& step)
{
    auto next = expected.begin();
    bool same = true;
    column.forEach([&](Index row, CellRef cell) {
        if (!same)
            return;
        same = next != expected.end() && next->first == row.value && cell.toCellData() == next->second;
        if (!same)
            ADD_FAILURE() << step << ": stored " << row.text() << " " << cell.toCellData().debugText() << ", expected "
                          << (next == expected.end() ? std::string("nothing") : "#" + std::to_string(next->first) + " " + next->second.debugText());
        ++next;
    });
    ASSERT_TRUE(same);
    ASSERT_TRUE(next == expected.end()) << step << ": missing row " << next->first;
    ASSERT_EQ(column.storedCount(), expected.size()) << step;
    std::optional<Index> last;
    if (!expected.empty())
        last = Index(expected.rbegin()->first);
    ASSERT_EQ(column.lastStoredRow(), last) << step;
    bool empty = true;
    for (const auto& [row, value] : expected)
        empty = empty && value.isEmpty();
    ASSERT_EQ(column.isEmpty(), empty) << step;
}

void expectSameReads(const ColumnData& column, Reference& reference, RandomEdits& random, const std::string& step)
{
    for (int probe = 0; probe < 20; ++probe) {
        std::uint64_t row = random.row();
        const CellData* stored = reference.find(row);
        ASSERT_EQ(column.cellData(Index(row)), stored ? *stored : CellData::empty()) << step << ", reading row " << row;
        ASSERT_EQ(column.storedCell(Index(row)).has_value(), stored != nullptr) << step << ", row " << row;
    }
    for (CellData::Kind kind : {CellData::Kind::integer, CellData::Kind::null}) {
        std::uint64_t to = random.row();
        auto expected = reference.nearest(to, kind);
        auto found = column.nearestCell(Index(to), [kind](Index, const CellData& value) { return value.kind() == kind; });
        ASSERT_EQ(found.has_value(), expected.has_value()) << step << ", nearest to " << to;
        if (found) {
            ASSERT_EQ(found->first.value, expected->first) << step << ", nearest to " << to;
            ASSERT_EQ(found->second, expected->second) << step << ", nearest to " << to;
        }
    }
    // The rows one range visit passes, against the same range of the reference.
    std::uint64_t first = random.row(), last = first + random.number(0, 5000);
    std::vector<std::uint64_t> visited, expectedRows;
    column.forEachInRange(Index(first), Index(last), [&](Index row, CellRef) { visited.push_back(row.value); });
    for (std::uint64_t position = 0; position < reference.size(); ++position)
        if (reference.rowAt(position) >= first && reference.rowAt(position) <= last)
            expectedRows.push_back(reference.rowAt(position));
    ASSERT_EQ(visited, expectedRows) << step << ", visiting " << first << " ... " << last;

    // The same range backwards, and both ways stopped after a few rows.
    std::vector<std::uint64_t> backwards;
    column.forEachInRangeBackwardWhile(Index(first), Index(last), [&](Index row, CellRef) {
        backwards.push_back(row.value);
        return true;
    });
    ASSERT_EQ(backwards, std::vector(expectedRows.rbegin(), expectedRows.rend())) << step << ", backwards " << first << " ... " << last;
    const std::size_t stopAfter = random.number(1, 3);
    std::vector<std::uint64_t> forwardStopped, backwardStopped;
    column.forEachInRangeWhile(Index(first), Index(last), [&](Index row, CellRef) {
        forwardStopped.push_back(row.value);
        return forwardStopped.size() < stopAfter;
    });
    column.forEachInRangeBackwardWhile(Index(first), Index(last), [&](Index row, CellRef) {
        backwardStopped.push_back(row.value);
        return backwardStopped.size() < stopAfter;
    });
    const std::size_t kept = std::min(stopAfter, expectedRows.size());
    ASSERT_EQ(forwardStopped, std::vector(expectedRows.begin(), expectedRows.begin() + std::ptrdiff_t(kept))) << step;
    ASSERT_EQ(backwardStopped, std::vector(expectedRows.rbegin(), expectedRows.rbegin() + std::ptrdiff_t(kept))) << step;
}

// One random edit, applied to both; returns a description for failure messages.
std::string applyRandomEdit(ColumnData& column, Reference& reference, RandomEdits& random)
{
    std::uint64_t kind = random.number(0, 99);
    if (kind < 30) {
        std::uint64_t row = random.row();
        CellData value = random.value();
        column.store(Index(row), value);
        reference.store(row, value);
        return "store at " + std::to_string(row) + " " + value.debugText();
    }
    if (kind < 40) {
        std::uint64_t row = random.row();
        CellData value = random.value();
        column.setCellData(value, Index(row));
        reference.setCellData(row, value);
        return "setCellData at " + std::to_string(row) + " " + value.debugText();
    }
    if (kind < 52) {
        // Mostly rows that are stored, so that erasing does something.
        std::uint64_t row = random.row();
        if (reference.size() > 0 && random.chance(80))
            row = reference.nextRowFrom(row);
        column.erase(Index(row));
        reference.erase(row);
        return "erase " + std::to_string(row);
    }
    if (kind < 68) {
        std::uint64_t from = random.row();
        std::uint64_t count = random.chance(5) ? 4'300'000'000ull : random.number(0, 3000);
        column.shiftRows(Index(from), count);
        reference.shiftRows(from, count);
        return "shiftRows from " + std::to_string(from) + " by " + std::to_string(count);
    }
    if (kind < 84) {
        std::uint64_t at = random.row();
        column.removeRow(Index(at));
        reference.removeRow(at);
        return "removeRow " + std::to_string(at);
    }
    if (kind < 90) {
        std::uint64_t first = random.number(1, 400);
        std::uint64_t last = random.chance(10) ? farRow * 3 : first + random.number(0, rowsInUse);
        column.cutout(Index(first), Index(last));
        reference.cutout(first, last);
        return "cutout " + std::to_string(first) + " ... " + std::to_string(last);
    }
    // Refill a stretch densely so the column keeps several full chunks, without letting it grow on.
    std::uint64_t start = random.number(1, rowsInUse);
    std::uint64_t length = reference.size() < rowsInUse ? 3000 : 10;
    Cells cells;
    for (std::uint64_t row = start; row < start + length; ++row) {
        cells.emplace_back(row, CellData::integer(std::int64_t(row)));
        column.store(Index(row), cells.back().second);
    }
    reference.storeAscending(cells);
    return "refill from " + std::to_string(start);
}

class ColumnDataModelCheck : public testing::TestWithParam<unsigned> {};

TEST_P(ColumnDataModelCheck, RandomEditsMatchAnOrderedMap)
{
    RandomEdits random(GetParam());
    ColumnData column;
    Reference reference;
    // Start from 10,000 rows: every row stored, in random order, so chunks split as they fill.
    Cells cells;
    for (std::uint64_t row = 1; row <= rowsInUse; ++row)
        cells.emplace_back(row, random.value());
    reference.storeAscending(cells);
    std::shuffle(cells.begin(), cells.end(), std::mt19937(GetParam()));
    for (const auto& [row, value] : cells)
        column.store(Index(row), value);
    expectSameColumn(column, reference.cells(), "after filling");

    for (int step = 0; step < 600; ++step) {
        // Keep an earlier copy now and then: edits to the column must never show through it.
        std::optional<std::pair<ColumnData, Cells>> earlier;
        if (step % 25 == 0)
            earlier.emplace(column, reference.cells());
        std::string edit = "step " + std::to_string(step) + ": " + applyRandomEdit(column, reference, random);
        expectSameReads(column, reference, random, edit);
        if (earlier || step % 20 == 0)
            expectSameColumn(column, reference.cells(), edit);
        if (earlier)
            expectSameColumn(earlier->first, earlier->second, edit + " (the copy taken before)");
        if (HasFatalFailure())
            return;
    }
}

TEST_P(ColumnDataModelCheck, EditedColumnEqualsTheSameCellsBuiltAfresh)
{
    RandomEdits random(GetParam() + 1000);
    ColumnData column;
    Reference reference;
    Cells initial;
    for (std::uint64_t row = 1; row <= rowsInUse; row += random.number(1, 3)) {
        initial.emplace_back(row, random.value());
        column.store(Index(row), initial.back().second);
    }
    reference.storeAscending(initial);
    for (int step = 0; step < 300; ++step) {
        std::string edit = applyRandomEdit(column, reference, random);
        if (step % 75 != 0)
            continue;
        ColumnDataBuilder builder;
        const Cells cells = reference.cells();
        for (const auto& [row, value] : cells)
            builder.append(Index(row), value);
        ColumnData built = builder.build();
        // The same cells stored from the last row back, which grows chunks at their front.
        ColumnData stored;
        for (auto it = cells.rbegin(); it != cells.rend(); ++it)
            stored.store(Index(it->first), it->second);
        EXPECT_TRUE(column == built) << edit;
        EXPECT_TRUE(built == column) << edit;
        EXPECT_TRUE(column == stored) << edit;
        EXPECT_EQ(column.debugDescription(), stored.debugDescription()) << edit;
        // One differing cell anywhere makes them unequal.
        if (cells.empty())
            continue;
        const auto& [row, value] = cells[random.number(0, cells.size() - 1)];
        ColumnData changed = built;
        changed.store(Index(row), value.kind() == CellData::Kind::null ? CellData::empty() : CellData::null());
        EXPECT_FALSE(column == changed) << edit << ", then changing row " << row;
        EXPECT_FALSE(changed == built) << edit << ", then changing row " << row;
        changed.erase(Index(row));
        EXPECT_FALSE(column == changed) << edit << ", then erasing row " << row;
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, ColumnDataModelCheck, testing::Values(1u, 2u, 3u));

} // namespace
