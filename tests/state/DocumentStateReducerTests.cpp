#include "StateTestSupport.h"
#include "state/DocumentStateReducer.h"

#include <gtest/gtest.h>

using namespace statetest;

namespace {

const InsertRow insertRowAtEnd{InsertionPosition::end(), RowContents::empty()};

DocumentState threeTables(std::int64_t selected = 0)
{
    return DocumentState(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}}), tableOf({{"c"}})}, selected));
}

class DocumentStateReducerTest : public ::testing::Test {
protected:
    DocumentState reduce(const StoreAction& action, const DocumentState& state) { return reducer.reduce(action, &state); }
    DocumentStateReducer reducer;
};

TEST_F(DocumentStateReducerTest, WithoutAStateAnswersWithTheInitialState)
{
    const DocumentState first = reducer.reduce(StoreInitialAction{}, nullptr);
    EXPECT_EQ(first.selectedTable()->tableSize(), TableSize(1, 1));
    EXPECT_EQ(reducer.reduce(TableTargetingAction{insertRowAtEnd, std::nullopt}, nullptr).selectedTable()->tableSize(),
              TableSize(1, 1))
        << "the action is not applied to the initial state";
}

TEST_F(DocumentStateReducerTest, TargetedTableIsSelectedAndChangedAlone)
{
    const DocumentState next = reduce(TableTargetingAction{insertRowAtEnd, Locator{1}}, threeTables(0));
    EXPECT_EQ(next.selectedTableIndex(), 1);
    EXPECT_EQ(tableAt(next, 1).tableSize(), TableSize(1, 2));
    EXPECT_EQ(tableAt(next, 0).tableSize(), TableSize(1, 1));
    EXPECT_EQ(tableAt(next, 2).tableSize(), TableSize(1, 1));
}

TEST_F(DocumentStateReducerTest, WithoutALocatorTheSelectedTableIsChanged)
{
    const DocumentState next = reduce(TableTargetingAction{insertRowAtEnd, std::nullopt}, threeTables(2));
    EXPECT_EQ(tableAt(next, 2).tableSize(), TableSize(1, 2));
    EXPECT_EQ(tableAt(next, 0).tableSize(), TableSize(1, 1));
}

TEST_F(DocumentStateReducerTest, SingleTableIsChangedWhateverTheLocator)
{
    const DocumentState next = reduce(TableTargetingAction{insertRowAtEnd, Locator{1}}, DocumentState(singleTableDocument(tableOf({{"a"}}))));
    EXPECT_EQ(next.selectedTable()->tableSize(), TableSize(1, 2));
    EXPECT_EQ(next.selectedTable()->tableVersion().revision(), 1);
}

TEST_F(DocumentStateReducerTest, ActionsThatChangeNothing)
{
    const DocumentState state = threeTables(0);
    const std::pair<std::string, StoreAction> cases[] = {
        {"bare table action", insertRowAtEnd},
        {"locator beyond the tables", TableTargetingAction{insertRowAtEnd, Locator{3}}},
        {"negative locator", TableTargetingAction{insertRowAtEnd, Locator{-1}}},
        {"error action", HandleErrorAction{}},
        {"initial action", StoreInitialAction{}},
        {"not-undoable wrapper", NotUndoable(TableTargetingAction{insertRowAtEnd, Locator{0}})},
    };
    for (const auto& [name, action] : cases) {
        const DocumentState next = reduce(action, state);
        EXPECT_EQ(next.selectedTableIndex(), 0) << name;
        for (std::int64_t position : {0, 1, 2}) {
            EXPECT_EQ(tableAt(next, position).tableSize(), TableSize(1, 1)) << name;
            EXPECT_EQ(next.document.targetTable(position)->tableVersion(), state.document.targetTable(position)->tableVersion());
        }
    }
    const DocumentState none = reduce(TableTargetingAction{insertRowAtEnd, Locator{0}}, DocumentState(noTableDocument()));
    EXPECT_EQ(none.document.kind(), Document::Case::noTable);
}

TEST_F(DocumentStateReducerTest, DocumentActionsAreAppliedToTheWholeState)
{
    const DocumentState selected = reduce(DocumentAction::SelectTable{Locator{2}}, threeTables(0));
    EXPECT_EQ(selected.selectedTableIndex(), 2);
    const DocumentState renamed = reduce(DocumentAction::RenameTable{Locator{1}, DocumentAction::ChangeTableCaption::rename("T")}, threeTables(0));
    EXPECT_EQ(tableAt(renamed, 1).caption(), "T");
    EXPECT_EQ(renamed.selectedTableIndex(), 0) << "renaming a table does not select it";
    const DocumentState replaced = reduce(DocumentAction::Replace{noTableDocument()}, threeTables(0));
    EXPECT_EQ(replaced.document.kind(), Document::Case::noTable);
}

TEST_F(DocumentStateReducerTest, ReplacingATableOfASequenceGivesItTheUnspecifiedPipeStyle)
{
    const Table replacement = tableOf({{"x", "y"}});
    const EditableTable table(replacement);
    const DocumentState next = reduce(TableTargetingAction{ReplaceTable{table}, Locator{1}}, threeTables(0));
    EXPECT_EQ(tableAt(next, 1).tableSize(), TableSize(2, 1));
    EXPECT_EQ(next.document.targetTable(1)->markdownVariant(), MarkdownTableVariant::unspecified());
    EXPECT_EQ(next.document.targetTable(1)->tableVersion(), table.tableVersion()) << "the table keeps its own version";
}

TEST_F(DocumentStateReducerTest, SelectionChangesAreNoRevisions)
{
    const DocumentState next = reduce(
        TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(1), Index(1))), Locator{0}}, threeTables(0));
    EXPECT_TRUE(tableAt(next, 0).selectedCells().contains(CellSelection(Index(1), Index(1))));
    EXPECT_EQ(next.selectedTable()->tableVersion().revision(), 0);
}

TEST_F(DocumentStateReducerTest, EarlierStateAndActionStayAsTheyWere)
{
    const DocumentState state = threeTables(0);
    const StoreAction action = TableTargetingAction{ChangeCell{{Index(1), Index(1)}, CellData::text("new")}, Locator{0}};
    (void)reduce(action, state);
    EXPECT_EQ(cellText(tableAt(state, 0), 1, 1), "a");
    EXPECT_EQ(action.text(), "ChangeCell(coordinates: (#1, #1), newValue: 'new') @ Locator(rawValue: 0)");
}

} // namespace

namespace {

// Which tables of `after` are the very tables of `before`, in order.
std::vector<bool> sharedTables(const DocumentState& before, const DocumentState& after)
{
    std::vector<bool> shared;
    const auto& beforeParts = before.document.tableSequence()->contents().parts();
    const auto& afterParts = after.document.tableSequence()->contents().parts();
    for (std::size_t place = 0; place < afterParts.size(); ++place)
        if (afterParts[place].isTable())
            shared.push_back(afterParts[place].sharesTableWith(beforeParts[place]));
    return shared;
}

// An action for one table copies that table alone: a state of a document of many tables costs
// what its changed table costs, and the tables it did not change stay as they were in both.
TEST_F(DocumentStateReducerTest, OnlyTheChangedTableIsCopied)
{
    const std::pair<std::string, StoreAction> cases[] = {
        {"cell edit", TableTargetingAction{ChangeCell{{Index(1), Index(1)}, CellData::text("new")}, Locator{1}}},
        {"selection move", TableTargetingAction{SelectionAction::selectCell(CellSelection(Index(1), Index(1))), Locator{1}}},
        {"inserted row", TableTargetingAction{insertRowAtEnd, Locator{1}}},
        {"renamed table", DocumentAction::RenameTable{Locator{1}, DocumentAction::ChangeTableCaption::rename("T")}},
    };
    for (const auto& [name, action] : cases) {
        const DocumentState before = threeTables(0);
        const DocumentState after = reduce(action, before);
        EXPECT_EQ(sharedTables(before, after), (std::vector<bool>{true, false, true})) << name;
        EXPECT_EQ(tableAt(before, 1), tableOf({{"b"}})) << name << ": the state before keeps its table";
        EXPECT_TRUE(tableAt(before, 1).selectedCells().isEmpty()) << name;
    }
    const DocumentState before = threeTables(0);
    EXPECT_EQ(sharedTables(before, reduce(DocumentAction::SelectTable{Locator{2}}, before)), (std::vector<bool>{true, true, true}))
        << "selecting a table changes none";
}

} // namespace
