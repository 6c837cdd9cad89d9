#include "presenters/SelectionPresenter.h"
#include "presenters/SelectionSource.h"
#include "presenters/TablePresenter.h"
#include "state/DocumentStore.h"

#include "PresenterTestSupport.h"
#include "TestCaseNames.h"

using namespace presentertest;

namespace {

struct SelectionCase {
    std::string name;
    DocumentState state;
    std::optional<Selection> selection;
    TableSize limit;
};

std::vector<SelectionCase> selectionCases()
{
    const CellSelection heading(Index(2), RowSelection::heading());
    return {
        {"no table", stateWithoutTable(), std::nullopt, TableSize(1, 1)},
        {"nothing selected", stateOf(TableBuilder(4, 5)), std::nullopt, TableSize(4, 5)},
        {"a body cell", stateOf(TableBuilder(4, 5).select(2, 3)), Selection(CellSelection(Index(2), Index(3))), TableSize(4, 5)},
        {"a heading cell stays on the heading row", stateOf(TableBuilder(4, 5).selectHeading(2)), Selection(heading), TableSize(4, 5)},
        {"a cell beyond the table", stateOf(TableBuilder(4, 5).select(6, 9)), Selection(CellSelection(Index(6), Index(9))), TableSize(4, 5)},
        {"a table without rows is still bounded", stateOf(TableBuilder(3, 0).selectHeading(2)), Selection(heading), TableSize(3, 0)},
        {"a table without columns", stateOf(TableBuilder(0, 0)), std::nullopt, TableSize(0, 0)},
    };
}

class SelectionViewModelOfState : public testing::TestWithParam<SelectionCase> {};

TEST_P(SelectionViewModelOfState, SelectionAndLimit)
{
    const SelectionCase& c = GetParam();
    SelectionSource source;
    SelectionPresenter(source).present(c.state);
    ASSERT_TRUE(source.selectionViewModel());
    EXPECT_EQ(source.selection(), c.selection);
    EXPECT_EQ(source.selectableLimit(), c.limit);
}

INSTANTIATE_TEST_SUITE_P(Cases, SelectionViewModelOfState, testing::ValuesIn(selectionCases()),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(SelectionSource, BeforeTheFirstStateHoldsNothing)
{
    const SelectionSource source;
    EXPECT_FALSE(source.selectionViewModel());
    EXPECT_FALSE(source.hasSelection());
    EXPECT_EQ(source.selectableLimit(), std::nullopt);
}

TEST(SelectionViewModel, SelectionInsideTheLimit)
{
    const auto inside = [](Table table) { return SelectionViewModel::of(stateOf(std::move(table))).isSelectionInsideLimit(); };
    EXPECT_TRUE(inside(TableBuilder(4, 5).select(4, 5)));
    EXPECT_FALSE(inside(TableBuilder(4, 5).select(5, 5)));
    EXPECT_FALSE(inside(TableBuilder(4, 5).select(4, 6)));
    EXPECT_TRUE(inside(TableBuilder(3, 0).selectHeading(3)));
    EXPECT_FALSE(inside(TableBuilder(3, 0).select(1, 1)));
    EXPECT_FALSE(inside(TableBuilder(4, 5)));
}

// Grid and highlight as one window: each notes what it was handed, in order.
class RecordingWindow : public DisplaysTable, public DisplaysSelection {
public:
    void display(const TableContentViewModel& viewModel, const TableContentChanges&) override
    {
        trace.push_back("table " + viewModel.tableViewModel()->visibleSize().text());
    }
    void display(const SelectionViewModel& viewModel) override
    {
        trace.push_back("selection " + viewModel.selection->cellSelection.text());
    }
    std::vector<std::string> trace;
};

// Members lie in memory in the order they are declared.
struct SelectionPresenterAtTheLowerAddress {
    explicit SelectionPresenterAtTheLowerAddress(RecordingWindow& window) : selection(window), table(window) {}
    SelectionPresenter selection;
    TablePresenter table;
};
struct TablePresenterAtTheLowerAddress {
    explicit TablePresenterAtTheLowerAddress(RecordingWindow& window) : table(window), selection(window) {}
    TablePresenter table;
    SelectionPresenter selection;
};

// Subscribed as a document subscribes them, the table presenter first, each state updates the
// grid before the selection, whichever presenter lies at the lower address.
template <class Presenters>
void expectTheGridBeforeTheSelection()
{
    RecordingWindow window;
    UndoManager undo;
    NotificationCenter notifications;
    const auto store = makeDocumentStore(undo, StoreServices{{}, {}, notifications});
    Presenters presenters(window);
    store->subscribe(presenters.table);
    store->subscribe(presenters.selection);
    window.trace.clear();
    store->dispatch(NotUndoable(DocumentAction::Replace{stateOf(TableBuilder(2, 2).select(1, 4)).document}));
    // The not-undoable wrapper hands its action on, then itself: two states, each in that order.
    EXPECT_EQ(window.trace, (std::vector<std::string>{"table 2x4", "selection Selection(1, 4)", "table 2x4",
                                                      "selection Selection(1, 4)"}));
    store->unsubscribe(presenters.table);
    store->unsubscribe(presenters.selection);
}

TEST(PresenterSubscription, GridIsUpdatedBeforeTheSelection)
{
    expectTheGridBeforeTheSelection<SelectionPresenterAtTheLowerAddress>();
    expectTheGridBeforeTheSelection<TablePresenterAtTheLowerAddress>();
}

} // namespace
