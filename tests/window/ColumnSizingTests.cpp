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

// An estimate is the sum of the single advances of the measured characters, added in their
// order: in every font size, whatever way it is summed.
struct EstimateCase {
    const char* name;
    std::string text;
};
std::ostream& operator<<(std::ostream& out, const EstimateCase& c) { return out << c.name; }

class EstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateTest, IsTheSumOfTheMeasuredCharactersAdvances)
{
    const std::string& text = GetParam().text;
    const QString measured = measuredText(text);
    for (const double pointSize : {7.0, 9.5, 10.0, 13.3, 27.7}) {
        QFont font = QApplication::font();
        font.setPointSizeF(pointSize);
        const QFontMetricsF metrics(font);
        TextWidths widths(font);
        double expected = 0;
        for (const char32_t character : measured.toUcs4()) {
            widths.learn(character);
            expected += character < 0x80 ? metrics.horizontalAdvance(QChar(static_cast<char16_t>(character)))
                                         : metrics.horizontalAdvance(QString::fromUcs4(&character, 1));
        }
        EXPECT_EQ(widths.estimate(text), expected) << pointSize << " pt";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, EstimateTest,
    ::testing::Values(EstimateCase{"empty", ""}, EstimateCase{"ascii", "Quartz garden-river 30663833, say \"WAVE\"!"},
                      EstimateCase{"up_to_the_line_feed", "first line\nsecond, longer line"},
                      EstimateCase{"up_to_the_carriage_return", "first line\r\nsecond line"},
                      EstimateCase{"line_end_first", "\nafter"},
                      EstimateCase{"ascii_beyond_the_measured_prefix", std::string(measuredPrefix + 100, 'W')},
                      EstimateCase{"accent_after_ascii", "garden-caf\u00e9-53737491"},
                      EstimateCase{"accent_after_the_measured_prefix", std::string(measuredPrefix, 'i') + "\u00c6"},
                      EstimateCase{"accent_at_the_end_of_the_prefix", std::string(measuredPrefix - 1, 'i') + "\u00c6x"},
                      EstimateCase{"cjk", "\u6771\u4eac apple"}));

} // namespace

namespace {

// Several long columns on several threads, each column cut into parts of rows: each column
// fits its own widest text, wherever in which part it is.
struct PartsCase {
    const char* name;
    std::uint64_t rows;
    int threads;
};
std::ostream& operator<<(std::ostream& out, const PartsCase& c) { return out << c.name; }

class ColumnsInPartsTest : public ::testing::TestWithParam<PartsCase> {};

TEST_P(ColumnsInPartsTest, EachColumnFitsItsOwnWidestText)
{
    const PartsCase& c = GetParam();
    const std::vector<std::string> widest = {"W", "the widest text of the second column", "\u6771\u4eac \u00c6r\u00f8 wide",
                                             "mid-width text"};
    std::vector<CellAt> cells;
    for (std::uint64_t column = 1; column <= widest.size(); ++column) {
        // The widest text in a different part of each column, the rest short and alike.
        const std::uint64_t at = 1 + (c.rows - 1) * (column - 1) / (widest.size() - 1);
        for (std::uint64_t row = 1; row <= c.rows; ++row)
            cells.push_back({column, row, CellData::text(row == at ? widest[column - 1] : row % 3 ? "ab" : "x\u00e9")});
    }
    const TableViewModel viewModel = viewModelOf(tableOf(TableSize(widest.size(), c.rows), cells));
    const std::vector<double> widths = fittingWidths(viewModel, {0, 1, 2, 3}, QApplication::font(),
                                                     HeadingFont{QApplication::font(), 0}, {}, c.threads,
                                                     helperThreads().get());
    ASSERT_EQ(widths.size(), widest.size());
    for (std::size_t column = 0; column < widest.size(); ++column)
        EXPECT_DOUBLE_EQ(widths[column], fittingWidth(viewModel, static_cast<int>(column), QApplication::font(), 0))
            << "column " << column;
    EXPECT_DOUBLE_EQ(widths[1], textWidth(metrics(), widest[1]) + textMargin);
}

INSTANTIATE_TEST_SUITE_P(Cases, ColumnsInPartsTest,
                         ::testing::Values(PartsCase{"one_thread", 20'000, 1}, PartsCase{"two_threads", 20'000, 2},
                                           PartsCase{"eight_threads", 20'000, 8}, PartsCase{"more_threads_than_parts", 10'000, 64}));

// The characters a sample of the file promised, against those the cells hold: whatever the
// sample held, each column fits its own widest text. A cell whose characters were not all
// promised must not be offered with an estimate that counts them as the font's widest.
struct LikelyCase {
    const char* name;
    std::vector<char32_t> likely;
};
std::ostream& operator<<(std::ostream& out, const LikelyCase& c) { return out << c.name; }

class LikelyCharactersTest : public ::testing::TestWithParam<LikelyCase> {};

TEST_P(LikelyCharactersTest, ColumnsFitTheirTextsWhateverTheSampleHeld)
{
    const std::vector<std::string> widest = {"The widest text of the first column", "\u6771\u4eac \u00c6r\u00f8 wide"};
    constexpr std::uint64_t rows = 20'000;
    std::vector<CellAt> cells;
    for (std::uint64_t column = 1; column <= widest.size(); ++column)
        for (std::uint64_t row = 1; row <= rows; ++row)
            cells.push_back({column, row,
                             row == rows / column ? CellData::text(widest[column - 1])
                             : row % 2            ? CellData::text("\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9")
                                                  : CellData::boolean(row % 4 == 0)});
    const TableViewModel viewModel = viewModelOf(tableOf(TableSize(widest.size(), rows), cells));
    const std::vector<double> widths = fittingWidths(viewModel, {0, 1}, QApplication::font(), HeadingFont{QApplication::font(), 0},
                                                     {}, 4, helperThreads().get(), GetParam().likely);
    ASSERT_EQ(widths.size(), widest.size());
    for (std::size_t column = 0; column < widest.size(); ++column)
        EXPECT_DOUBLE_EQ(widths[column], fittingWidth(viewModel, static_cast<int>(column), QApplication::font(), 0))
            << "column " << column;
    EXPECT_DOUBLE_EQ(widths[0], textWidth(metrics(), widest[0]) + textMargin);
}

INSTANTIATE_TEST_SUITE_P(Cases, LikelyCharactersTest,
                         ::testing::Values(LikelyCase{"none", {}}, LikelyCase{"all_the_cells_hold", {0xe9, 0x6771, 0x4eac, 0xc6, 0xf8}},
                                           LikelyCase{"all_and_others", {0xe9, 0x6771, 0x4eac, 0xc6, 0xf8, 0x2603, 0x1F680}},
                                           LikelyCase{"one_missing", {0x6771, 0x4eac, 0xc6, 0xf8}},
                                           LikelyCase{"only_others", {0x2603}}));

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
            fittingWidths(viewModelOf(table), {0}, QApplication::font(), HeadingFont{QApplication::font(), 0}, {}, threads,
                          helperThreads().get())
                .at(0);
        EXPECT_GE(width, widest) << threads << " threads";
        EXPECT_LE(width, widest * 1.06 + 1) << threads << " threads";
    }
    EXPECT_LE(fittingWidth(viewModelOf(table), 0, QApplication::font(), 0), widest * 1.06 + 1);
}

} // namespace
