#include "TableBuilders.h"
#include "WindowTestSupport.h"
#include "presenters/TableViewModel.h"
#include "state/ResizeTable.h"
#include "window/GridModel.h"
#include "window/GridView.h"
#include "window/TableWindowParts.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QProgressDialog>
#include <QPushButton>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

using Changes = TableContentChanges;

std::shared_ptr<const TableViewModel> viewModelOf(const Table& table)
{
    return std::make_shared<const TableViewModel>(TableViewModel::of(table, AlignmentViewModel::left));
}

// One text column whose rows read the given labels.
Table labelled(const std::vector<std::string>& labels)
{
    TextRows rows;
    for (const std::string& label : labels)
        rows.push_back({label});
    return tableOf(rows, {"A"});
}

std::vector<std::string> numbered(const std::string& prefix, int count)
{
    std::vector<std::string> labels;
    for (int row = 0; row < count; ++row)
        labels.push_back(prefix + std::to_string(row));
    return labels;
}

std::vector<std::string> shownLabels(const GridModel& model)
{
    std::vector<std::string> labels;
    for (int row = 0; row < model.rowCount(); ++row)
        labels.push_back(model.data(model.index(row, 0)).toString().toStdString());
    return labels;
}

// The model's row and cell signals as text, in order.
struct Log {
    explicit Log(GridModel& model)
    {
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, &context, [this](const QModelIndex&, int first, int last) {
            entries.push_back("rowsInserted(" + std::to_string(first) + "," + std::to_string(last) + ")");
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &context, [this](const QModelIndex&, int first, int last) {
            entries.push_back("rowsRemoved(" + std::to_string(first) + "," + std::to_string(last) + ")");
        });
        QObject::connect(&model, &QAbstractItemModel::dataChanged, &context, [this](const QModelIndex& cell) {
            entries.push_back("dataChanged(" + std::to_string(cell.row()) + ")");
        });
        QObject::connect(&model, &QAbstractItemModel::modelReset, &context, [this] { entries.push_back("modelReset"); });
        QObject::connect(&model, &GridModel::rowProgress, &context, [this](int shown, int total) {
            progress.emplace_back(shown, total);
        });
    }
    QObject context;
    std::vector<std::string> entries;
    std::vector<std::pair<int, int>> progress;
};

// Runs event-loop turns until the model has announced every row; at each turn the view must
// read the expected rows less the held-back ones, which end where the sliced insertion ends.
int announceAll(GridModel& model, const std::vector<std::string>& expected, int insertionEnd)
{
    int turns = 0;
    while (model.heldBackRows() > 0 && turns < 100) {
        std::vector<std::string> visible = expected;
        visible.erase(visible.begin() + insertionEnd - model.heldBackRows(), visible.begin() + insertionEnd);
        EXPECT_EQ(shownLabels(model), visible) << "turn " << turns;
        QCoreApplication::processEvents();
        ++turns;
    }
    return turns;
}

struct SlicedModel {
    explicit SlicedModel(const Table& before)
    {
        model.setRowsPerSlice(3);
        model.apply(TableContentViewModel::table(viewModelOf(before)), Changes::wholeTable());
    }
    void apply(const Table& after, Changes changes) { model.apply(TableContentViewModel::table(viewModelOf(after)), std::move(changes)); }

    GridModel model;
    QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST(HeldBackRowsTest, ManyAppendedRowsArriveInSlicesOnePerTurn)
{
    SlicedModel sliced(labelled(numbered("old", 2)));
    Log log(sliced.model);
    std::vector<std::string> after = numbered("old", 2);
    for (const std::string& label : numbered("new", 8))
        after.push_back(label);
    sliced.apply(labelled(after), {{Changes::AddRows{2, 10}}});
    EXPECT_EQ(log.entries, std::vector<std::string>{"rowsInserted(2,4)"});
    EXPECT_EQ(sliced.model.rowCount(), 5);
    EXPECT_EQ(sliced.model.heldBackRows(), 5);

    EXPECT_EQ(announceAll(sliced.model, after, 10), 2);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"rowsInserted(2,4)", "rowsInserted(5,7)", "rowsInserted(8,9)"}));
    EXPECT_EQ(log.progress, (std::vector<std::pair<int, int>>{{5, 10}, {8, 10}, {10, 10}}));
    EXPECT_EQ(shownLabels(sliced.model), after);
}

// Rows inserted at the top: the old rows stay below the slices shown so far.
TEST(HeldBackRowsTest, RowsInsertedAboveReadTheRightRowsAtEveryTurn)
{
    SlicedModel sliced(labelled(numbered("old", 3)));
    Log log(sliced.model);
    std::vector<std::string> after = numbered("new", 7);
    for (const std::string& label : numbered("old", 3))
        after.push_back(label);
    sliced.apply(labelled(after), {{Changes::AddRows{0, 7}}});
    EXPECT_EQ(shownLabels(sliced.model), (std::vector<std::string>{"new0", "new1", "new2", "old0", "old1", "old2"}));
    announceAll(sliced.model, after, 7);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"rowsInserted(0,2)", "rowsInserted(3,5)", "rowsInserted(6,6)"}));
    EXPECT_EQ(shownLabels(sliced.model), after);
}

TEST(HeldBackRowsTest, ChangedCellsAreToldAtOnceUnlessHeldBack)
{
    SlicedModel sliced(labelled(numbered("old", 2)));
    Log log(sliced.model);
    std::vector<std::string> after = {"changed", "old1"};
    for (const std::string& label : numbered("new", 5))
        after.push_back(label);
    sliced.apply(labelled(after), {{Changes::Content{0, 0}, Changes::AddRows{2, 7}, Changes::Content{6, 0}}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"rowsInserted(2,4)", "dataChanged(0)"}));
    announceAll(sliced.model, after, 7);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"rowsInserted(2,4)", "dataChanged(0)", "rowsInserted(5,6)"}));
}

// A change that moves no rows names the same rows: the slicing goes on.
TEST(HeldBackRowsTest, CellChangeMidwayKeepsTheSlicesGoing)
{
    SlicedModel sliced(labelled(numbered("r", 2)));
    const std::vector<std::string> grown = numbered("r", 11);
    sliced.apply(labelled(grown), {{Changes::AddRows{2, 11}}});
    ASSERT_EQ(sliced.model.rowCount(), 5);
    Log log(sliced.model);
    std::vector<std::string> edited = grown;
    edited[1] = "shown";
    edited[7] = "held back";
    edited[10] = "last";
    sliced.apply(labelled(edited), {{Changes::Content{1, 0}, Changes::Content{7, 0}, Changes::Content{10, 0}}});
    EXPECT_EQ(log.entries, std::vector<std::string>{"dataChanged(1)"});
    EXPECT_EQ(sliced.model.heldBackRows(), 6);
    announceAll(sliced.model, edited, 11);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"dataChanged(1)", "rowsInserted(5,7)", "rowsInserted(8,10)"}));
    EXPECT_EQ(shownLabels(sliced.model), edited);
}

// Only the last row change is sliced: the view lacks rows at one place only.
TEST(HeldBackRowsTest, EarlierRowChangesAreToldWhole)
{
    SlicedModel sliced(labelled(numbered("old", 2)));
    Log log(sliced.model);
    std::vector<std::string> after = numbered("a", 5);
    after.push_back("old0");
    after.push_back("old1");
    for (const std::string& label : numbered("b", 4))
        after.push_back(label);
    sliced.apply(labelled(after), {{Changes::AddRows{0, 5}, Changes::AddRows{7, 11}}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"rowsInserted(0,4)", "rowsInserted(7,9)"}));
    announceAll(sliced.model, after, 11);
    EXPECT_EQ(shownLabels(sliced.model), after);
}

TEST(HeldBackRowsTest, ResetToManyRowsShowsTheFirstSliceThenTheRest)
{
    GridModel model;
    model.setRowsPerSlice(3);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Log log(model);
    const std::vector<std::string> rows = numbered("r", 7);
    model.apply(TableContentViewModel::table(viewModelOf(labelled(rows))), Changes::wholeTable());
    EXPECT_EQ(log.entries, std::vector<std::string>{"modelReset"});
    EXPECT_EQ(model.rowCount(), 3);
    announceAll(model, rows, 7);
    EXPECT_EQ(log.entries, (std::vector<std::string>{"modelReset", "rowsInserted(3,5)", "rowsInserted(6,6)"}));
    EXPECT_EQ(shownLabels(model), rows);
}

TEST(HeldBackRowsTest, ChangeArrivingMidwayFirstAnnouncesTheRestAtOnce)
{
    SlicedModel sliced(labelled(numbered("old", 1)));
    std::vector<std::string> grown = numbered("old", 1);
    for (const std::string& label : numbered("new", 9))
        grown.push_back(label);
    sliced.apply(labelled(grown), {{Changes::AddRows{1, 10}}});
    QCoreApplication::processEvents();
    ASSERT_EQ(sliced.model.rowCount(), 7);
    Log log(sliced.model);

    std::vector<std::string> edited = grown;
    edited[5] = "edited";
    edited.push_back("appended");
    sliced.apply(labelled(edited), {{Changes::Content{5, 0}, Changes::AddRows{10, 11}}});
    EXPECT_EQ(log.entries, (std::vector<std::string>{"rowsInserted(7,9)", "rowsInserted(10,10)", "dataChanged(5)"}));
    EXPECT_EQ(sliced.model.heldBackRows(), 0);
    EXPECT_EQ(shownLabels(sliced.model), edited);
    QCoreApplication::processEvents();
    EXPECT_EQ(log.entries.size(), 3u);
}

TEST(HeldBackRowsTest, WholeTableChangeMidwayDropsTheRestAndResets)
{
    SlicedModel sliced(labelled(numbered("r", 1)));
    sliced.apply(labelled(numbered("r", 10)), {{Changes::AddRows{1, 10}}});
    Log log(sliced.model);
    sliced.apply(labelled(numbered("x", 2)), Changes::wholeTable());
    EXPECT_EQ(log.entries, std::vector<std::string>{"modelReset"});
    EXPECT_EQ(log.progress, (std::vector<std::pair<int, int>>{{2, 2}}));
    QCoreApplication::processEvents();
    EXPECT_EQ(log.entries.size(), 1u);
    EXPECT_EQ(shownLabels(sliced.model), numbered("x", 2));
}

struct SmallChangeCase {
    const char* name;
    int rowsBefore;
    int rowsAfter;
    Changes changes;
    std::vector<std::string> expected;
};

std::ostream& operator<<(std::ostream& out, const SmallChangeCase& c) { return out << c.name; }

class HeldBackRowsSmallChangeTest : public ::testing::TestWithParam<SmallChangeCase> {};

TEST_P(HeldBackRowsSmallChangeTest, IsOneSignalWithNothingHeldBack)
{
    const SmallChangeCase& c = GetParam();
    SlicedModel sliced(labelled(numbered("r", c.rowsBefore)));
    Log log(sliced.model);
    sliced.apply(labelled(numbered("r", c.rowsAfter)), c.changes);
    EXPECT_EQ(log.entries, c.expected);
    EXPECT_EQ(sliced.model.heldBackRows(), 0);
    EXPECT_TRUE(log.progress.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeldBackRowsSmallChangeTest,
    ::testing::Values(SmallChangeCase{"one_slice_of_rows", 2, 5, {{Changes::AddRows{2, 5}}}, {"rowsInserted(2,4)"}},
                      SmallChangeCase{"many_removed_rows", 3, 1, {{Changes::RemoveRows{1, 3}}}, {"rowsRemoved(1,2)"}},
                      SmallChangeCase{"reset_to_one_slice", 2, 3, Changes::wholeTable(), {"modelReset"}}));

// A window whose grid announces 3 rows a turn, grown from 2 rows to 40.
struct GrowingWindow : WindowFixture {
    GrowingWindow() : WindowFixture(singleTableDocument(labelled(numbered("r", 2))))
    {
        grid().gridModel().setRowsPerSlice(3);
        controller->showWindow();
        store->dispatch(TableTargetingAction{ResizeTable{TableSize(1, 40)}, std::nullopt});
    }
    GridView& grid() const { return controller->parts()->grid(); }
    QProgressDialog* progress() const { return controller->window().findChild<QProgressDialog*>(); }
};

TEST(HeldBackRowsWindowTest, WindowModalProgressWithoutCancelShowsOnlyAfterItsMinimumDuration)
{
    GrowingWindow window;
    ASSERT_GT(window.grid().gridModel().heldBackRows(), 0);
    EXPECT_FALSE(window.grid().updatesEnabled()) << "the grid paints once, after the last slice";
    QProgressDialog* progress = window.progress();
    ASSERT_NE(progress, nullptr);
    EXPECT_FALSE(progress->isVisible());
    EXPECT_EQ(progress->windowModality(), Qt::WindowModal);
    EXPECT_EQ(progress->minimumDuration(), 200);
    EXPECT_EQ(progress->findChild<QPushButton*>(), nullptr);

    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    QCoreApplication::processEvents();
    ASSERT_GT(window.grid().gridModel().heldBackRows(), 0);
    EXPECT_TRUE(progress->isVisible());

    while (window.grid().gridModel().heldBackRows() > 0)
        QCoreApplication::processEvents();
    EXPECT_EQ(window.progress(), nullptr);
    EXPECT_TRUE(window.grid().updatesEnabled());
    EXPECT_EQ(window.grid().model()->rowCount(), 40);
}

TEST(HeldBackRowsWindowTest, ClosingTheWindowMidwayStopsTheSlices)
{
    auto window = std::make_unique<GrowingWindow>();
    QCoreApplication::processEvents();
    ASSERT_GT(window->grid().gridModel().heldBackRows(), 0);
    window->controller->window().close();
    window.reset();
    for (int turn = 0; turn < 20; ++turn)
        QCoreApplication::processEvents();
}

} // namespace
