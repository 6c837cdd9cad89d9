#include "ModelTestSupport.h"
#include "TestCaseNames.h"

#include "model/MarkdownContents.h"
#include "model/MarkdownParts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t chunk = MarkdownParts::chunkSize;

MarkdownPart textPart(std::string text) { return MarkdownPart(MarkdownPart::Lines{std::move(text)}); }

MarkdownParts numberedParts(std::size_t count)
{
    std::vector<MarkdownPart> parts;
    for (std::size_t i = 0; i < count; ++i)
        parts.push_back(textPart(std::to_string(i)));
    return MarkdownParts(std::move(parts));
}

std::vector<std::string> textsOf(const MarkdownParts& parts)
{
    std::vector<std::string> texts;
    for (const MarkdownPart& part : parts)
        texts.push_back(part.lines().front());
    return texts;
}

std::vector<std::pair<std::size_t, std::size_t>> chunksNotShared(const MarkdownParts& a, const MarkdownParts& b)
{
    std::vector<std::pair<std::size_t, std::size_t>> ranges;
    a.forEachChunkNotSharedWith(b, [&](std::size_t first, std::size_t end) { ranges.emplace_back(first, end); });
    return ranges;
}

struct SizeCase {
    const char* name;
    std::size_t size;
};

const SizeCase sizeCases[] = {
    {"empty", 0}, {"one part", 1}, {"exactly a chunk", chunk}, {"a chunk plus one", chunk + 1}, {"three chunks", 3 * chunk},
    {"two chunks and a short one", 2 * chunk + 7},
};

class MarkdownPartsOfSize : public testing::TestWithParam<SizeCase> {};

TEST_P(MarkdownPartsOfSize, ReadsEveryPartInOrderByIndexAndByIteration)
{
    const MarkdownParts parts = numberedParts(GetParam().size);
    ASSERT_EQ(parts.size(), GetParam().size);
    EXPECT_EQ(parts.empty(), GetParam().size == 0);
    const std::vector<std::string> iterated = textsOf(parts);
    ASSERT_EQ(iterated.size(), GetParam().size);
    for (std::size_t i = 0; i < parts.size(); ++i) {
        EXPECT_EQ(parts[i].lines().front(), std::to_string(i));
        EXPECT_EQ(iterated[i], std::to_string(i));
    }
    EXPECT_EQ(std::distance(parts.begin(), parts.end()), std::ptrdiff_t(GetParam().size));
}

TEST_P(MarkdownPartsOfSize, CopiesShareEverythingUntilAWrite)
{
    const MarkdownParts original = numberedParts(GetParam().size);
    const MarkdownParts copy = original;
    EXPECT_EQ(copy.sharesStorageWith(original), GetParam().size > 0);
    EXPECT_TRUE(chunksNotShared(copy, original).empty());
    for (std::size_t i = 0; i < copy.size(); ++i)
        EXPECT_EQ(&copy[i], &original[i]) << i;
}

// A write to one part of a copy is seen through that copy alone, and only the chunk it falls in
// stops being shared: every other part is still the very same object in all copies.
TEST_P(MarkdownPartsOfSize, AWriteCopiesOnlyItsChunk)
{
    const std::size_t size = GetParam().size;
    const MarkdownParts original = numberedParts(size);
    std::vector<std::size_t> written{0, chunk - 1, chunk, size - 1, size / 2};
    std::erase_if(written, [&](std::size_t i) { return i >= size; });
    for (std::size_t index : written) {
        MarkdownParts copy = original;
        const MarkdownParts sibling = copy;
        copy.partToChange(index) = textPart("changed");

        EXPECT_EQ(copy[index].lines().front(), "changed") << index;
        EXPECT_EQ(original[index].lines().front(), std::to_string(index)) << index;
        EXPECT_EQ(sibling[index].lines().front(), std::to_string(index)) << index;
        const std::size_t first = index / chunk * chunk;
        const std::vector<std::pair<std::size_t, std::size_t>> expected{{first, std::min(size, first + chunk)}};
        EXPECT_EQ(chunksNotShared(copy, original), expected) << index;
        EXPECT_EQ(chunksNotShared(original, copy), expected) << index;
        EXPECT_TRUE(chunksNotShared(sibling, original).empty()) << index;
        for (std::size_t i = 0; i < size; ++i) {
            if (i / chunk != index / chunk)
                EXPECT_EQ(&copy[i], &original[i]) << "part " << i << " after writing " << index;
            else if (i != index)
                EXPECT_EQ(copy[i].lines().front(), std::to_string(i)) << "part " << i << " after writing " << index;
        }

        // The chunk is now the copy's own: another write to it changes it in place.
        const MarkdownPart* own = &copy[index];
        copy.partToChange(index) = textPart("again");
        EXPECT_EQ(&copy[index], own) << index;
        EXPECT_EQ(original[index].lines().front(), std::to_string(index)) << index;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, MarkdownPartsOfSize, testing::ValuesIn(sizeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// Many copies of one list, each changed at random places and copied at random moments, read
// after every step like plain vectors that were copied and changed the same way.
TEST(MarkdownParts, RandomWritesToCopiesMatchPlainVectors)
{
    std::mt19937 random(20261215);
    for (std::size_t size : {std::size_t(1), chunk, chunk + 1, 3 * chunk + 5}) {
        std::vector<MarkdownParts> lists{numberedParts(size)};
        std::vector<std::vector<std::string>> expected{textsOf(lists.front())};
        for (int step = 0; step < 300; ++step) {
            const std::size_t which = random() % lists.size();
            if (random() % 4 == 0 && lists.size() < 8) {
                lists.push_back(lists[which]);
                expected.push_back(expected[which]);
                continue;
            }
            const std::size_t index = random() % size;
            const std::string text = "step " + std::to_string(step);
            lists[which].partToChange(index) = textPart(text);
            expected[which][index] = text;
            for (std::size_t list = 0; list < lists.size(); ++list) {
                ASSERT_EQ(textsOf(lists[list]), expected[list]) << "size " << size << ", step " << step << ", list " << list;
                ASSERT_EQ(lists[list][index].lines().front(), expected[list][index]);
            }
        }
    }
}

// The tables of a document across chunk boundaries: their numbers, and a change of one of them
// through a copy of the document.
TEST(MarkdownContents, NumbersAndChangesTablesAcrossChunks)
{
    // A text part, then per section a table and a text part: table k is part 2k + 1.
    const std::size_t tables = chunk + 3;
    std::vector<MarkdownPart> parts{textPart("intro")};
    for (std::size_t k = 0; k < tables; ++k) {
        Table table;
        table.changeCell(NewCell{Coordinates::first(), CellData::text(std::to_string(k))});
        parts.push_back(MarkdownTable(MarkdownTableVariant::bothPipes(), VersionableTable(table)));
        parts.push_back(textPart("after " + std::to_string(k)));
    }
    const MarkdownContents original(std::move(parts));
    ASSERT_EQ(original.tableCount(), tables);

    const std::pair<std::size_t, std::size_t> tablesBefore[] = {{0, 0}, {1, 0}, {2, 1}, {chunk, chunk / 2}, {chunk + 1, chunk / 2},
                                                                {2 * tables - 1, tables - 1}, {2 * tables, tables}};
    for (const auto& [place, count] : tablesBefore)
        EXPECT_EQ(original.tablesBefore(place), count) << place;

    for (std::size_t k : {std::size_t(0), chunk / 2 - 1, chunk / 2, tables - 1}) {
        MarkdownContents copy = original;
        copy.table(std::int64_t(k))->changeCell(NewCell{Coordinates::first(), CellData::text("changed")});
        for (std::size_t other = 0; other < tables; ++other) {
            const std::string expected = other == k ? "changed" : std::to_string(other);
            EXPECT_EQ(std::as_const(copy).table(std::int64_t(other))->cellData(Index(1), Index(1)).textValue(), expected) << k << " " << other;
            EXPECT_EQ(original.table(std::int64_t(other))->cellData(Index(1), Index(1)).textValue(), std::to_string(other));
        }
        EXPECT_EQ(chunksNotShared(copy.parts(), original.parts()).size(), 1u) << k;
    }
}

} // namespace
