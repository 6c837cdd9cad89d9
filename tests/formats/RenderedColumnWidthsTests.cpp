#include "formats/RenderedColumnWidths.h"

#include "formats/MarkdownEscaping.h"
#include "formats/NoEscaping.h"
#include "formats/TableRowBlocks.h"
#include "formats/TextWidth.h"

#include <gtest/gtest.h>

namespace {

TEST(TextWidth, countsUserPerceivedCharacters)
{
    const std::pair<std::string, std::size_t> cases[] = {
        {"", 0},
        {"abc", 3},
        {"a\r\nb", 3},
        {"caf\xC3\xA9", 4},
        {"cafe\xCC\x81", 4},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 2},
        {"\xF0\x9F\x91\xA9\xE2\x80\x8D\xF0\x9F\x92\xBB", 1},
        {"\xF0\x9F\x87\xA9\xF0\x9F\x87\xAA", 1},
        {"\xE2\x98\x91\xEF\xB8\x8F true", 6},
    };
    for (const auto& [text, width] : cases)
        EXPECT_EQ(textWidth(text), width) << text;
}

TEST(RenderedColumnWidths, theWidestEscapedTextOrTheAlignmentsMinimum)
{
    Table table(TableSize(5, 3), {{{Index(1), Index(1)}, CellData::text("a|b")},
                                  {{Index(2), Index(3)}, CellData::integer(-12345)},
                                  {{Index(3), Index(2)}, CellData::text("\xC3\xA9t\xC3\xA9")}});
    table.setColumnMetadata(Index(1), ColumnHeading::text("h"), Alignment::unspecified);
    table.setColumnMetadata(Index(2), ColumnHeading::none(), Alignment::left);
    table.setColumnMetadata(Index(3), ColumnHeading::text("Heading"), Alignment::right);
    table.setColumnMetadata(Index(4), ColumnHeading::none(), Alignment::center);
    table.setColumnMetadata(Index(5), ColumnHeading::none(), Alignment::right);

    RenderedColumnWidths widths(table, MarkdownEscaping());
    EXPECT_EQ(widths.columnWidths(), (std::vector<std::int64_t>{4, 6, 7, 3, 2}));
    EXPECT_EQ(RenderedColumnWidths(table, NoEscaping::shared()).width(Index(1)), 3);
    EXPECT_EQ(widths.width(Index(5)), 2);
    EXPECT_EQ(widths.width(Index(6)), std::nullopt);
    std::vector<std::int64_t> iterated(widths.begin(), widths.end());
    EXPECT_EQ(iterated, widths.columnWidths());
}

TEST(RenderedColumnWidths, minimumWidthPerAlignment)
{
    EXPECT_EQ(RenderedColumnWidths::minimumWidth(Alignment::unspecified), 1);
    EXPECT_EQ(RenderedColumnWidths::minimumWidth(Alignment::left), 2);
    EXPECT_EQ(RenderedColumnWidths::minimumWidth(Alignment::right), 2);
    EXPECT_EQ(RenderedColumnWidths::minimumWidth(Alignment::center), 3);
    EXPECT_TRUE(RenderedColumnWidths(Table(TableSize(0, 0), TableData()), MarkdownEscaping()).columnWidths().empty());
}

// Rows of a table longer than one block, sparse, read back in order with every cell in place.
TEST(TableRowBlocks, handsOutEveryRowWithItsStoredCells)
{
    constexpr std::uint64_t rows = 45000; // three blocks of a three-column table
    Table table(TableSize(3, rows), TableData());
    ColumnDataBuilder first, third;
    for (std::uint64_t r = 1; r <= rows; ++r) {
        if (r % 3 == 0)
            first.appendInteger(Index(r), std::int64_t(r));
        if (r % 7 == 1)
            third.appendText(Index(r), std::to_string(r));
    }
    table.setColumnStorage(Index(1), first.build());
    table.setColumnStorage(Index(3), third.build());

    std::uint64_t expectedRow = 5;
    std::uint64_t mismatches = 0;
    TableRowBlocks(table).forEachRow(
        [&](Index row, std::span<const CellRef> cells) {
            mismatches += row.value != expectedRow++;
            mismatches += cells.size() != 3;
            for (std::uint64_t c = 1; c <= 3; ++c)
                mismatches += !(cells[c - 1].toCellData() == table.cellData(Index(c), row));
        },
        Index(5));
    EXPECT_EQ(expectedRow, rows + 1);
    EXPECT_EQ(mismatches, 0u);
}

} // namespace
