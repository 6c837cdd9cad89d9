#include "TableBuilders.h"
#include "presenters/TableViewModel.h"
#include "window/GridModel.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace {

using Changes = TableContentChanges;

std::shared_ptr<const TableViewModel> viewModelOf(const Table& table)
{
    return std::make_shared<const TableViewModel>(TableViewModel::of(table, AlignmentViewModel::left));
}

// A table of two text columns whose rows carry the given labels, "r<label>c<column>" in each cell.
Table labelledRows(const std::vector<int>& labels)
{
    TextRows texts;
    for (int label : labels)
        texts.push_back({"r" + std::to_string(label) + "c1", "r" + std::to_string(label) + "c2"});
    return tableOf(texts, {"A", "B"});
}

Table rowsTable(int rows)
{
    std::vector<int> labels;
    for (int row = 1; row <= rows; ++row)
        labels.push_back(row);
    return labelledRows(labels);
}

// The model's signals as text, in order, while it lives.
class SignalLog {
public:
    explicit SignalLog(GridModel& model)
    {
        auto range = [this](const char* name) {
            return [this, name](auto&&, int first, int last) {
                entries.push_back(std::string(name) + "(" + std::to_string(first) + "," + std::to_string(last) + ")");
            };
        };
        connect(&model, &QAbstractItemModel::rowsInserted, range("rowsInserted"));
        connect(&model, &QAbstractItemModel::rowsRemoved, range("rowsRemoved"));
        connect(&model, &QAbstractItemModel::columnsInserted, range("columnsInserted"));
        connect(&model, &QAbstractItemModel::columnsRemoved, range("columnsRemoved"));
        connect(&model, &QAbstractItemModel::headerDataChanged, range("headerDataChanged"));
        connect(&model, &QAbstractItemModel::dataChanged, [this](const QModelIndex& first, const QModelIndex& last) {
            entries.push_back("dataChanged(" + std::to_string(first.row()) + "," + std::to_string(first.column()) + ")"
                              + (first == last ? "" : "..."));
        });
        connect(&model, &QAbstractItemModel::modelReset, [this] { entries.push_back("modelReset"); });
    }
    ~SignalLog()
    {
        for (const QMetaObject::Connection& connection : connections_)
            QObject::disconnect(connection);
    }

    std::vector<std::string> entries;

private:
    template <class Signal, class Slot> void connect(GridModel* model, Signal signal, Slot slot)
    {
        connections_.push_back(QObject::connect(model, signal, slot));
    }
    std::vector<QMetaObject::Connection> connections_;
};

struct ChangeCase {
    const char* name;
    int rowsBefore;
    Table after;
    Changes changes;
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c) { return out << c.name; }

class GridModelChangeTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(GridModelChangeTest, EachChangeIsOneMatchingSignal)
{
    const ChangeCase& c = GetParam();
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.apply(TableContentViewModel::table(viewModelOf(rowsTable(c.rowsBefore))), Changes::wholeTable());
    SignalLog log(model);
    const auto next = viewModelOf(c.after);
    model.apply(TableContentViewModel::table(next), c.changes);
    EXPECT_EQ(log.entries, c.expected);
    EXPECT_EQ(model.rowCount(), GridModel::rowsOf(next.get()));
    EXPECT_EQ(model.viewModel(), next.get());
}

Table withCell(Table table, std::uint64_t column, std::uint64_t row, std::string text)
{
    table.changeCell({Coordinates{Index(column), Index(row)}, CellData::text(std::move(text))});
    return table;
}

Table renamed(Table table)
{
    table.setColumnMetadata(Index(1), ColumnHeading::text("Renamed"), Alignment::unspecified);
    return table;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GridModelChangeTest,
    ::testing::Values(
        ChangeCase{"one_inserted_row", 3, labelledRows({1, 9, 2, 3}), {{Changes::AddRows{1, 2}}}, {"rowsInserted(1,1)"}},
        ChangeCase{"two_removed_rows", 4, labelledRows({3, 4}), {{Changes::RemoveRows{0, 2}}}, {"rowsRemoved(0,1)"}},
        ChangeCase{"one_changed_cell", 3, withCell(rowsTable(3), 2, 3, "new"), {{Changes::Content{2, 1}}},
                   {"dataChanged(2,1)"}},
        ChangeCase{"one_changed_heading", 3, renamed(rowsTable(3)), {{Changes::Heading{0}}}, {"headerDataChanged(0,0)"}},
        ChangeCase{"rows_and_a_cell", 3, withCell(rowsTable(4), 1, 4, "x"),
                   {{Changes::AddRows{3, 4}, Changes::Content{3, 0}}}, {"rowsInserted(3,3)", "dataChanged(3,0)"}},
        ChangeCase{"whole_table", 3, rowsTable(3), Changes::wholeTable(), {"modelReset"}},
        ChangeCase{"rows_inserted_past_the_end_reset", 3, rowsTable(4), {{Changes::AddRows{5, 6}}}, {"modelReset"}},
        ChangeCase{"changes_not_reaching_the_new_row_count_reset", 3, rowsTable(5), {{Changes::AddRows{0, 1}}},
                   {"modelReset"}},
        ChangeCase{"removal_beyond_the_rows_resets", 3, rowsTable(1), {{Changes::RemoveRows{1, 5}}}, {"modelReset"}},
        ChangeCase{"cell_outside_the_new_view_model_resets", 3, rowsTable(3), {{Changes::Content{3, 0}}}, {"modelReset"}},
        ChangeCase{"empty_range_resets", 3, rowsTable(3), {{Changes::AddRows{2, 2}}}, {"modelReset"}},
        ChangeCase{"nothing_changed", 3, rowsTable(3), {}, {}}));

TEST(GridModelTest, ReadsCellsAndHeadingsOfTheSnapshot)
{
    GridModel model;
    model.apply(TableContentViewModel::table(viewModelOf(rowsTable(2))), Changes::wholeTable());
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.columnCount(), 2);
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "r2c1");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "B");
    EXPECT_EQ(model.headerData(1, Qt::Vertical).toString(), "2");
}

TEST(GridModelTest, EmptyViewModelLeavesNoRowsOrColumns)
{
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.apply(TableContentViewModel::table(viewModelOf(rowsTable(2))), Changes::wholeTable());
    model.apply(TableContentViewModel::empty(), Changes::wholeTable());
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}

TEST(GridModelTest, TemporaryColumnsBeyondTheTableAreInsertedAtTheEnd)
{
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    model.apply(TableContentViewModel::table(viewModelOf(rowsTable(2))), Changes::wholeTable());
    Table selectedBeyond = rowsTable(2);
    selectedBeyond.select(CellSelection(Coordinates{Index(4), Index(1)}));
    SignalLog log(model);
    model.apply(TableContentViewModel::table(viewModelOf(selectedBeyond)), {});
    EXPECT_EQ(log.entries, std::vector<std::string>{"columnsInserted(2,3)"});
    EXPECT_TRUE(model.data(model.index(0, 3), GridModel::TemporaryCellRole).toBool());
}

// Alignment is read from the shown snapshot on every paint, so it follows columns that moved.
TEST(GridModelTest, AlignmentFollowsTheColumnsOfTheCurrentSnapshot)
{
    GridModel model;
    const Table before = tableOf({{"a", "b"}}, {"A", "B"}, {Alignment::right, Alignment::center});
    model.apply(TableContentViewModel::table(viewModelOf(before)), Changes::wholeTable());
    const Table after = tableOf({{"n", "a", "b"}}, {"N", "A", "B"}, {Alignment::left, Alignment::right, Alignment::center});
    model.apply(TableContentViewModel::table(viewModelOf(after)), Changes::wholeTable());
    auto horizontal = [&](int column) {
        return model.data(model.index(0, column), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask;
    };
    EXPECT_EQ(horizontal(0), Qt::AlignLeft);
    EXPECT_EQ(horizontal(1), Qt::AlignRight);
    EXPECT_EQ(horizontal(2), Qt::AlignHCenter);
}

TEST(GridModelTest, NumbersAlignRightWhateverTheColumnSays)
{
    GridModel model;
    const Table table = makeTable({"N"}, {{CellData::integer(42)}, {CellData::text("t")}}, {Alignment::center});
    model.apply(TableContentViewModel::table(viewModelOf(table)), Changes::wholeTable());
    EXPECT_EQ(model.data(model.index(0, 0), Qt::TextAlignmentRole).value<Qt::Alignment>() & Qt::AlignHorizontal_Mask,
              Qt::AlignRight);
}

TEST(GridModelTest, IsReadOnly)
{
    GridModel model;
    const auto viewModel = viewModelOf(rowsTable(2));
    model.apply(TableContentViewModel::table(viewModel), Changes::wholeTable());
    EXPECT_FALSE(model.setData(model.index(1, 0), QStringLiteral("typed")));
    EXPECT_EQ(model.viewModel(), viewModel.get());
    EXPECT_EQ(model.data(model.index(1, 0)).toString(), "r2c1");
}

} // namespace
