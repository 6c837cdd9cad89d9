#include "WindowTestSupport.h"
#include "documents/DocumentImporter.h"
#include "state/ChangeCell.h"
#include "state/InsertRow.h"
#include "state/RemoveRow.h"
#include "window/ColumnSizing.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QHeaderView>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

// A window on one column of `rows` short texts, with `widest` in row `at` and a short heading.
struct ColumnWindow : WindowFixture {
    ColumnWindow(std::uint64_t rows, std::uint64_t at, const std::string& widest)
        : WindowFixture(singleTableDocument(columnOf(rows, at, widest)))
    {
        controller->showWindow();
    }
    static Table columnOf(std::uint64_t rows, std::uint64_t at, const std::string& widest)
    {
        std::vector<CellAt> cells;
        cells.reserve(rows);
        for (std::uint64_t row = 1; row <= rows; ++row)
            cells.push_back({1, row, CellData::text(row == at ? widest : "Th")});
        return tableOf(TableSize(1, rows), cells);
    }
    GridView& grid() const { return controller->parts()->grid(); }
    bool caughtUp() const
    {
        return QTest::qWaitFor([this] { return !grid().isCatchingUp(); }, 20'000);
    }
};

struct WidestCellCase {
    const char* name;
    std::uint64_t rows;
    std::uint64_t at;
};
std::ostream& operator<<(std::ostream& out, const WidestCellCase& c) { return out << c.name; }

class WidestCellTest : public ::testing::TestWithParam<WidestCellCase> {};

TEST_P(WidestCellTest, ColumnFitsItsWidestCellWhereverItIs)
{
    const WidestCellCase& c = GetParam();
    const std::string widest = "The widest text of the column, far down in it";
    ColumnWindow window(c.rows, c.at, widest);
    ASSERT_TRUE(window.caughtUp());
    const QFontMetricsF metrics(window.fontSize.cellFont());
    const int expected = columnsizing::columnWidth(metrics.horizontalAdvance(QString::fromStdString(widest)) + columnsizing::textMargin);
    EXPECT_EQ(window.grid().columnWidth(0), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, WidestCellTest,
                         ::testing::Values(WidestCellCase{"row_300_of_600", 600, 300},
                                           WidestCellCase{"last_of_600", 600, 600},
                                           // Measured on workers.
                                           WidestCellCase{"row_40000_of_100000", 100'000, 40'000}));

TEST(ColumnAutoSizeTest, LongTableKeepsItsWidthsUntilMeasuredThenSetsThemAtOnce)
{
    ColumnWindow window(100'000, 50'000, std::string(30, 'W'));
    EXPECT_TRUE(window.grid().isMeasuringColumns());
    bool caughtUp = false;
    QObject::connect(&window.grid(), &GridView::caughtUp, [&] { caughtUp = true; });
    ASSERT_TRUE(window.caughtUp());
    EXPECT_TRUE(caughtUp);
    EXPECT_NE(window.grid().columnWidthCache().width(0), nullptr);
}

// As an open goes: the grid is made ready while the file is read, from a sample of its start,
// then the table read takes the place of the small one shown meanwhile. Whatever the sample
// holds, the widths are those of the table.
struct ReadySampleCase {
    const char* name;
    std::optional<std::string> sample;
};
std::ostream& operator<<(std::ostream& out, const ReadySampleCase& c) { return out << c.name; }

class MadeReadyTest : public ::testing::TestWithParam<ReadySampleCase> {};

TEST_P(MadeReadyTest, AGridMadeReadyForAReadFitsTheTableThatComes)
{
    ColumnWindow window(3, 1, "Th");
    ASSERT_TRUE(window.caughtUp());
    if (const std::optional<std::string>& sample = GetParam().sample)
        window.grid().prepareToMeasure([sample = *sample] { return sample; });
    else
        window.grid().prepareToMeasure();
    const std::string widest = "The widest text of the table read, \u6771\u4eac \u00c6r\u00f8, near its end";
    window.store->dispatch(
        NotUndoable(DocumentAction::Replace{singleTableDocument(ColumnWindow::columnOf(100'000, 99'999, widest))}));
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.caughtUp());
    const QFontMetricsF metrics(window.fontSize.cellFont());
    EXPECT_EQ(window.grid().columnWidth(0),
              columnsizing::columnWidth(metrics.horizontalAdvance(QString::fromStdString(widest)) + columnsizing::textMargin));
}

std::string manyCharacters()
{
    std::string text;
    for (char32_t character = 0x4e00; character < 0x4e00 + 2000; ++character)
        text += QString::fromUcs4(&character, 1).toStdString();
    return text;
}

INSTANTIATE_TEST_SUITE_P(Cases, MadeReadyTest,
                         ::testing::Values(ReadySampleCase{"no_sample", std::nullopt}, ReadySampleCase{"empty_sample", ""},
                                           ReadySampleCase{"the_tables_own_characters", "[{\"a\":\"\u6771\u4eac \u00c6r\u00f8\"}"},
                                           ReadySampleCase{"other_characters", "caf\u00e9 \u00fc \u2603"},
                                           ReadySampleCase{"more_characters_than_are_taken", manyCharacters()},
                                           ReadySampleCase{"bytes_that_are_not_utf8", "\xff\xfe\xc3(\xe6\x9d"}));

class EditWhileMeasuredTest : public ::testing::TestWithParam<bool> {};

// Once the first measure of all columns has come back, or while it is still running (it must
// not put back the width from before the edit).
TEST_P(EditWhileMeasuredTest, AnEditFarDownALongColumnWidensItOnceMeasured)
{
    ColumnWindow window(100'000, 1, "Th");
    if (GetParam())
        ASSERT_TRUE(window.caughtUp());
    const std::string longer = "A text typed far down the column, wider than the rest";
    window.store->dispatch(TableTargetingAction{TableAction(ChangeCell{Coordinates{Index(1), Index(70'000)}, CellData::text(longer)}),
                                                std::nullopt});
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.caughtUp());
    const QFontMetricsF metrics(window.fontSize.cellFont());
    EXPECT_EQ(window.grid().columnWidth(0),
              columnsizing::columnWidth(metrics.horizontalAdvance(QString::fromStdString(longer)) + columnsizing::textMargin));
}

INSTANTIATE_TEST_SUITE_P(Cases, EditWhileMeasuredTest, ::testing::Values(true, false));

// The width a column of cells fits, the widest of them being `text`.
int fitOf(const ColumnWindow& window, const std::string& text)
{
    const QFontMetricsF metrics(window.fontSize.cellFont());
    return columnsizing::columnWidth(
        std::max(columnsizing::minimumWidth, metrics.horizontalAdvance(QString::fromStdString(text)) + columnsizing::textMargin));
}

TableAction insertRowWith(const std::string& text, std::uint64_t before)
{
    return InsertRow{InsertionPosition::before(Index(before)), RowContents::filled(Row({{Index(1), CellData::text(text)}}))};
}

const std::string widestText = "The widest text of the column";
const std::string widerText = "A text inserted with its row, wider than the widest";

// What a row change does to its column's width: it keeps the width it had (the user's own,
// here), or the column fits again, narrower or wider.
enum class RowsOutcome { keepsTheWidth, fits };

struct RowsChangeCase {
    const char* name;
    // Rows of the column, the widest text at row `at`: 600 are measured at once, 100,000 on workers.
    std::uint64_t rows;
    std::uint64_t at;
    TableAction action;
    RowsOutcome outcome;
    // The widest text once the rows changed.
    std::string widestAfter;
};
std::ostream& operator<<(std::ostream& out, const RowsChangeCase& c) { return out << c.name; }

class RowsChangeTest : public ::testing::TestWithParam<RowsChangeCase> {};

// The user has narrowed the column first: a change that leaves its fit alone leaves the width
// too, without measuring the column again (which would set it to the fit).
TEST_P(RowsChangeTest, AColumnFitsAgainOnlyWhenItsWidestCellCameOrWent)
{
    const RowsChangeCase& c = GetParam();
    ColumnWindow window(c.rows, c.at, widestText);
    ASSERT_TRUE(window.caughtUp());
    ASSERT_EQ(window.grid().columnWidth(0), fitOf(window, widestText));
    const int narrowed = 20;
    window.grid().horizontalHeader()->resizeSection(0, narrowed);
    window.store->dispatch(TableTargetingAction{c.action, std::nullopt});
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.caughtUp());
    EXPECT_EQ(window.grid().columnWidth(0), c.outcome == RowsOutcome::keepsTheWidth ? narrowed : fitOf(window, c.widestAfter));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RowsChangeTest,
    ::testing::Values(
        RowsChangeCase{"removing_the_widest_cells_row_narrows_the_column", 600, 300, RemoveRow{Index(300)}, RowsOutcome::fits, "Th"},
        RowsChangeCase{"removing_another_row_keeps_the_width", 600, 300, RemoveRow{Index(301)}, RowsOutcome::keepsTheWidth, widestText},
        RowsChangeCase{"inserted_cells_wider_than_the_column_widen_it", 600, 300, insertRowWith(widerText, 2), RowsOutcome::fits,
                       widerText},
        RowsChangeCase{"inserted_cells_no_wider_keep_the_width", 600, 300, insertRowWith("Th", 2), RowsOutcome::keepsTheWidth, widestText},
        RowsChangeCase{"a_row_inserted_as_wide_as_the_widest_keeps_the_width", 600, 300, insertRowWith(widestText, 600),
                       RowsOutcome::keepsTheWidth, widestText},
        RowsChangeCase{"removing_the_widest_cells_row_of_a_long_column_narrows_it", 100'000, 40'000, RemoveRow{Index(40'000)},
                       RowsOutcome::fits, "Th"},
        RowsChangeCase{"removing_another_row_of_a_long_column_keeps_the_width", 100'000, 40'000, RemoveRow{Index(1)},
                       RowsOutcome::keepsTheWidth, widestText},
        RowsChangeCase{"inserted_cells_wider_than_a_long_column_widen_it", 100'000, 40'000, insertRowWith(widerText, 99'999),
                       RowsOutcome::fits, widerText},
        RowsChangeCase{"inserted_cells_no_wider_than_a_long_column_keep_the_width", 100'000, 40'000, insertRowWith("Th", 1),
                       RowsOutcome::keepsTheWidth, widestText}));

// While the column's first measure is still running, its fit is not known yet: the rows
// changed then are fitted with the whole column.
TEST_P(RowsChangeTest, RowsChangedWhileTheColumnIsMeasuredFitOnceMeasured)
{
    const RowsChangeCase& c = GetParam();
    ColumnWindow window(c.rows, c.at, widestText);
    window.store->dispatch(TableTargetingAction{c.action, std::nullopt});
    QCoreApplication::processEvents();
    ASSERT_TRUE(window.caughtUp());
    EXPECT_EQ(window.grid().columnWidth(0), fitOf(window, c.widestAfter));
}

TEST(ColumnAutoSizeTest, HundredThousandColumnsAreAllSized)
{
    const std::uint64_t columns = 100'000;
    std::string json = "[{";
    for (std::uint64_t column = 1; column < columns; ++column)
        json += "\"k" + std::to_string(column) + "\":" + std::to_string(column) + ",";
    json += "\"last\":\"the last column's long text\"}]";
    WindowFixture window(DocumentImporter().importDocument(std::move(json), DocumentType::json).document);
    window.controller->showWindow();
    GridView& grid = window.controller->parts()->grid();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !grid.isCatchingUp(); }, 60'000));
    ASSERT_EQ(grid.model()->columnCount(), static_cast<int>(columns));
    const QFontMetricsF metrics(window.fontSize.cellFont());
    EXPECT_EQ(grid.columnWidth(static_cast<int>(columns) - 1),
              columnsizing::columnWidth(metrics.horizontalAdvance(QStringLiteral("the last column's long text")) + columnsizing::textMargin));
    EXPECT_GE(grid.columnWidth(0), columnsizing::columnWidth(columnsizing::minimumWidth));
}

} // namespace
