#include "TableBuilders.h"
#include "presenters/TableViewModel.h"
#include "window/ColumnSizing.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

using namespace columnsizing;

QFontMetricsF metrics() { return QFontMetricsF(QApplication::font()); }

TableViewModel viewModelOf(const Table& table) { return TableViewModel::of(table, AlignmentViewModel::left); }

// A one-column table of `rows` rows of "x" with `text` at row `at`.
Table columnWith(std::uint64_t rows, std::uint64_t at, std::string text)
{
    std::vector<CellAt> cells;
    for (std::uint64_t row = 1; row <= rows; ++row)
        cells.push_back({1, row, CellData::text(row == at ? text : "x")});
    return tableOf(TableSize(1, rows), cells);
}

struct WidthCase {
    const char* name;
    Table table;
    std::string widest; // the text whose width decides; empty for the minimum
};

std::ostream& operator<<(std::ostream& out, const WidthCase& c) { return out << c.name; }

class FittingWidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(FittingWidthTest, ColumnFitsItsWidestMeasuredText)
{
    const WidthCase& c = GetParam();
    const double expected = c.widest.empty() ? minimumWidth
                                             : std::min(maximumWidth, std::max(minimumWidth, textWidth(metrics(), c.widest) + textMargin));
    EXPECT_DOUBLE_EQ(fittingWidth(viewModelOf(c.table), 0, QApplication::font(), 0), expected);
}

const std::string longText = "a long text that decides the width of its column";

INSTANTIATE_TEST_SUITE_P(
    Cases, FittingWidthTest,
    ::testing::Values(WidthCase{"empty_column", tableOf(TableSize(1, 3), {}), ""},
                      WidthCase{"small_table_measured_whole", columnWith(500, 250, longText), longText},
                      WidthCase{"large_table_last_row", columnWith(5000, 5000, longText), longText},
                      WidthCase{"large_table_middle_row", columnWith(5000, 2500, longText), longText},
                      WidthCase{"large_table_first_rows", columnWith(5000, 3, longText), longText},
                      WidthCase{"only_the_first_line_counts", columnWith(3, 2, "short\n" + longText), "short"},
                      WidthCase{"long_cell_is_capped", columnWith(3, 2, std::string(1 << 20, 'W')), std::string(1 << 20, 'W')}));

TEST(ColumnSizingTest, EmptyColumnUnderAShortHeadingIsThirtyEightWide)
{
    EXPECT_EQ(columnWidth(fittingWidth(viewModelOf(tableOf(TableSize(1, 0), {})), 0, QApplication::font(), 12)), 38);
}

TEST(ColumnSizingTest, HeadingWiderThanTheCellsDecides)
{
    EXPECT_DOUBLE_EQ(fittingWidth(viewModelOf(columnWith(3, 1, "x")), 0, QApplication::font(), 120), 120);
}

TEST(ColumnSizingTest, MeasuredTextIsABoundedPrefixOfTheFirstLine)
{
    EXPECT_EQ(measuredText(std::string(10'000'000, 'a')).size(), measuredPrefix);
    EXPECT_EQ(measuredText("one\r\ntwo"), "one");
    EXPECT_EQ(measuredText("\u00e9t\u00e9"), QString::fromUtf8("\u00e9t\u00e9"));
}

} // namespace

namespace {

// Columns of random texts (Latin with kerning pairs, accents, CJK, emoji, digits) against the
// widest of all their texts measured one by one with the font.
TEST(ColumnSizingTest, SeededSweepFindsTheWidestTextOfEveryColumn)
{
    const std::vector<std::string> pieces = {"AV", "To", "Wa", "ff", "il", "mm", "W", ".", " ", "\u00e9", "\u00c6", "\u6771\u4eac",
                                             "\U0001F680", "7", "1", "yY", "LT", "--", "Ty", "\u00df"};
    std::mt19937 random(20261214);
    for (int round = 0; round < 40; ++round) {
        const std::uint64_t rows = 1 + random() % 60;
        std::vector<CellAt> cells;
        double widest = 0;
        for (std::uint64_t row = 1; row <= rows; ++row) {
            std::string text;
            const int length = 1 + static_cast<int>(random() % 12);
            for (int piece = 0; piece < length; ++piece)
                text += pieces[random() % pieces.size()];
            widest = std::max(widest, textWidth(metrics(), text) + textMargin);
            cells.push_back({1, row, CellData::text(text)});
        }
        const double expected = std::min(maximumWidth, std::max(minimumWidth, widest));
        EXPECT_DOUBLE_EQ(fittingWidth(viewModelOf(tableOf(TableSize(1, rows), cells)), 0, QApplication::font(), 0), expected)
            << "round " << round;
    }
}

// Many texts of the same characters in other orders estimate alike while kerning sets them
// apart: more of them than are measured. The column is never narrower than its widest text,
// and at most a few per cent wider.
TEST(ColumnSizingTest, TextsThatEstimateAlikeNeverMakeTheColumnTooNarrow)
{
    std::vector<std::string> pieces = {"A", "V", "T", "o", "W", "a", "L", "y", "Y", "."};
    std::mt19937 random(1214);
    for (int round = 0; round < 10; ++round) {
        std::vector<CellAt> cells;
        double widest = 0;
        for (std::uint64_t row = 1; row <= 200; ++row) {
            std::shuffle(pieces.begin(), pieces.end(), random);
            std::string text;
            for (const std::string& piece : pieces)
                text += piece;
            widest = std::max(widest, textWidth(metrics(), text) + textMargin);
            cells.push_back({1, row, CellData::text(text)});
        }
        const double width = fittingWidth(viewModelOf(tableOf(TableSize(1, 200), cells)), 0, QApplication::font(), 0);
        EXPECT_GE(width, widest) << "round " << round;
        EXPECT_LE(width, widest * 1.06 + 1) << "round " << round;
    }
}

// Booleans show a mark beyond ASCII before their word: a long column of them is as wide as the
// wider of its two texts, not as wide as marks the estimate knew nothing of.
TEST(ColumnSizingTest, AColumnOfManyBooleansFitsItsMarks)
{
    std::vector<CellAt> cells;
    for (std::uint64_t row = 1; row <= 200; ++row)
        cells.push_back({1, row, CellData::boolean(row % 2 == 0)});
    const double widest = std::max(textWidth(metrics(), celltext::trueText), textWidth(metrics(), celltext::falseText)) + textMargin;
    const Table table = tableOf(TableSize(1, 200), cells);
    for (const int threads : {1, 4}) {
        const double width =
            fittingWidths(viewModelOf(table), {0}, QApplication::font(), HeadingFont{QApplication::font(), 0}, {}, threads)
                .at(0);
        EXPECT_GE(width, widest) << threads << " threads";
        EXPECT_LE(width, widest * 1.06 + 1) << threads << " threads";
    }
    EXPECT_LE(fittingWidth(viewModelOf(table), 0, QApplication::font(), 0), widest * 1.06 + 1);
}

} // namespace
