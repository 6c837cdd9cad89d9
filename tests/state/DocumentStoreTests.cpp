#include "StateTestSupport.h"
#include "formats/FragmentedMarkdownRowStream.h"
#include "state/AlignmentChangeQuickfix.h"
#include "state/DocumentMiddleware.h"
#include "state/DocumentStore.h"
#include "utilities/ExceptionMessage.h"

#include <gtest/gtest.h>

using namespace statetest;

namespace {

// A store as a document builds it, with its log, error handler, notification centre and undo
// manager all writing into one trace, so the order of their work shows.
class DocumentStoreTest : public ::testing::Test, public StoreSubscriber<DocumentState> {
protected:
    void SetUp() override
    {
        undoManager.setGroupsByEvent(false);
        undoManager.addObserver([this](UndoManager::Change change) {
            if (change == UndoManager::Change::registered)
                trace.push_back("registered");
        });
        notice = NotificationObservation(notifications, std::string(alignmentChangeNotificationName),
                                         [this](const Notification&) { trace.push_back("notice"); });
        store = makeDocumentStore(undoManager, services(notifications));
        store->subscribe(*this);
    }
    void TearDown() override { store->unsubscribe(*this); }
    StoreServices services(NotificationCenter& center)
    {
        return {[this](const std::string& message) {
                    trace.push_back("log " + message);
                    logLines.push_back(message);
                },
                [this](const std::exception_ptr& error) { trace.push_back("error " + exceptionMessage(error)); }, center};
    }
    void receiveState(const DocumentState&) override { trace.push_back("state"); }

    void load(Document document)
    {
        store->dispatch(NotUndoable(DocumentAction::Replace{std::move(document)}));
        trace.clear();
        logLines.clear();
    }
    void dispatch(TableAction action, std::optional<Locator> locator = std::nullopt)
    {
        store->dispatch(TableTargetingAction{std::move(action), locator});
    }
    const DocumentState& state() const { return *store->state(); }
    Table table(std::int64_t position = 0) const { return tableAt(state(), position); }

    std::vector<std::string> trace;
    std::vector<std::string> logLines;
    UndoManager undoManager;
    NotificationCenter notifications;
    NotificationObservation notice;
    std::unique_ptr<DocumentStore> store;
};

const InsertRow insertRowAtEnd{InsertionPosition::end(), RowContents::empty()};

Table threeByFive()
{
    return tableOf({{"a", "b", "c"}, {"d", "e", "f"}, {"g", "h", "i"}, {"j", "k", "l"}, {"m", "n", "o"}});
}

TEST_F(DocumentStoreTest, FirstStateIsTheInitialStateReachedThroughTheChain)
{
    UndoManager manager;
    NotificationCenter center;
    logLines.clear();
    const auto fresh = makeDocumentStore(manager, services(center));
    ASSERT_TRUE(fresh->state());
    EXPECT_EQ(fresh->state()->selectedTable()->tableSize(), TableSize(1, 1));
    EXPECT_EQ(fresh->state()->selectedTableIndex(), 0);
    EXPECT_EQ(logLines, (std::vector<std::string>{"> StoreInitialAction()"}));
    EXPECT_EQ(manager.undoCount(), 0u);
}

TEST_F(DocumentStoreTest, SubscribersHearEveryDispatchChangedOrNot)
{
    load(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}));
    store->dispatch(DocumentAction::SelectTable{Locator{0}});
    store->dispatch(DocumentAction::SelectTable{Locator{0}});
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "state"), 2);
}

TEST_F(DocumentStoreTest, MiddlewareRunInOrderBeforeTheReducer)
{
    load(singleTableDocument(threeByFive()));
    dispatch(AlignColumn{Index(2), Alignment::center});
    EXPECT_EQ(trace, (std::vector<std::string>{
                         "log > AlignColumn(index: #2, alignment: Alignment.center) @ N/A", "notice", "registered", "state"}));
}

TEST_F(DocumentStoreTest, ActionLogLines)
{
    load(markdownDocument({tableOf({{"a"}})}));
    const std::pair<StoreAction, std::string> cases[] = {
        {TableTargetingAction{ChangeCell{{Index(2), Index(5)}, CellData::real(2.5)}, Locator{0}},
         "> ChangeCell(coordinates: (#2, #5), newValue: 2.5d) @ Locator(rawValue: 0)"},
        {TableTargetingAction{ResizeTable{TableSize(3, 4)}, std::nullopt}, "> ResizeTable(tableSize: 3x4) @ N/A"},
        {NotUndoable(TableTargetingAction{RemoveRow{Index(2)}, Locator{0}}),
         "> NotUndoable aka already undone: RemoveRow(index: #2) @ Locator(rawValue: 0)"},
        {DocumentAction::SelectTable{Locator{0}}, "> SelectTable(locator: Locator(rawValue: 0))"},
        {DocumentAction::Replace{noTableDocument()}, "> Replace(document: NoTable)"},
    };
    for (const auto& [action, line] : cases) {
        logLines.clear();
        store->dispatch(action);
        ASSERT_FALSE(logLines.empty());
        EXPECT_EQ(logLines.front(), line);
        EXPECT_EQ(logLines.size(), 1u) << line;
    }
}

TEST_F(DocumentStoreTest, FailedInverseHandsTheErrorOnFirstAndRegistersNothing)
{
    load(singleTableDocument(threeByFive()));
    dispatch(RemoveRow{Index(9)});
    const std::string message = ".removeRow(9) inversion index out of bounds (5)";
    EXPECT_EQ(trace, (std::vector<std::string>{"log > RemoveRow(index: #9) @ N/A", "log > HandleErrorAction(error: " + message + ")",
                                               "error " + message, "state", "state"}));
    EXPECT_EQ(undoManager.undoCount(), 0u);
    EXPECT_EQ(table().tableSize(), TableSize(3, 5));
}

TEST_F(DocumentStoreTest, UndoAndRedoAlternateWithTheActionsTitle)
{
    load(singleTableDocument(threeByFive()));
    dispatch(insertRowAtEnd);
    ASSERT_EQ(undoManager.undoCount(), 1u);
    EXPECT_EQ(undoManager.undoActionName(), "Insert Row At End");
    EXPECT_EQ(table().tableSize(), TableSize(3, 6));

    for (int round = 0; round < 2; ++round) {
        logLines.clear();
        undoManager.undo();
        EXPECT_EQ(table().tableSize(), TableSize(3, 5));
        EXPECT_EQ(logLines, (std::vector<std::string>{"> NotUndoable aka already undone: RemoveRow(index: #6) @ N/A"}));
        EXPECT_EQ(undoManager.undoCount(), 0u);
        EXPECT_EQ(undoManager.redoActionName(), "Insert Row At End");

        undoManager.redo();
        EXPECT_EQ(table().tableSize(), TableSize(3, 6));
        EXPECT_EQ(undoManager.redoCount(), 0u);
        EXPECT_EQ(undoManager.undoActionName(), "Insert Row At End");
    }
}

TEST_F(DocumentStoreTest, NotUndoableActionsAreAppliedWithoutAnEntry)
{
    load(singleTableDocument(threeByFive()));
    store->dispatch(NotUndoable(TableTargetingAction{ChangeCell{{Index(1), Index(1)}, CellData::text("z")}, std::nullopt}));
    EXPECT_EQ(cellText(table(), 1, 1), "z");
    EXPECT_EQ(undoManager.undoCount(), 0u);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), "state"), 2) << "the wrapped action, then the wrapper";
}

TEST_F(DocumentStoreTest, SelectionChangesRegisterNothing)
{
    load(singleTableDocument(threeByFive()));
    dispatch(ChangeCell{{Index(1), Index(1)}, CellData::text("z")});
    dispatch(SelectionAction::selectCell(CellSelection(Index(2), Index(2))));
    store->dispatch(DocumentAction::SelectTable{Locator{0}});
    EXPECT_EQ(undoManager.undoCount(), 1u);
    EXPECT_EQ(undoManager.undoActionName(), "Change Cell");
}

TEST_F(DocumentStoreTest, AlignmentChangeNoticeIsPostedOncePerActionThatCanChangeAlignment)
{
    load(markdownDocument({tableOf({{"a", "b"}, {"c", "d"}})}));
    const std::pair<StoreAction, bool> cases[] = {
        {TableTargetingAction{AlignColumn{Index(1), Alignment::left}, Locator{0}}, true},
        {NotUndoable(TableTargetingAction{ChangeColumn{Index(1), ColumnContents::empty()}, Locator{0}}), true},
        {TableTargetingAction{ReplaceTable{EditableTable(tableOf({{"x"}}))}, Locator{0}}, true},
        {DocumentAction::SelectTable{Locator{0}}, true},
        {DocumentAction::Replace{markdownDocument({tableOf({{"a", "b"}, {"c", "d"}})})}, true},
        {TableTargetingAction{InsertColumn{InsertionPosition::end(), ColumnContents::empty()}, Locator{0}}, false},
        {TableTargetingAction{RemoveColumn{Index(1)}, Locator{0}}, false},
        {TableTargetingAction{ResizeTable{TableSize(4, 4)}, Locator{0}}, false},
        {TableTargetingAction{CutoutTableArea{{{Index(1), Index(1)}, {Index(2), Index(2)}}}, Locator{0}}, false},
        {TableTargetingAction{PadTableContents{Padding{1, 1, 1, 1}}, Locator{0}}, false},
        {TableTargetingAction{RenameColumn{Index(1), ColumnHeading::text("H")}, Locator{0}}, false},
        {DocumentAction::RenameTable{Locator{0}, DocumentAction::ChangeTableCaption::rename("T")}, false},
    };
    for (const auto& [action, posts] : cases) {
        trace.clear();
        store->dispatch(action);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "notice"), posts ? 1 : 0) << action.text();
    }
}

TEST_F(DocumentStoreTest, AlignmentChangeIsPendingWhenSubscribersHearOfTheState)
{
    AlignmentChangeQuickfix quickfix(notifications);
    load(singleTableDocument(threeByFive()));
    quickfix.reset();
    struct Reader : StoreSubscriber<DocumentState> {
        AlignmentChangeQuickfix* quickfix;
        std::vector<bool> pending;
        void receiveState(const DocumentState&) override { pending.push_back(quickfix->hasPendingChanges()); }
    } reader;
    reader.quickfix = &quickfix;
    store->subscribe(reader);
    reader.pending.clear();
    dispatch(AlignColumn{Index(1), Alignment::right});
    dispatch(AlignColumn{Index(2), Alignment::right});
    store->unsubscribe(reader);
    EXPECT_EQ(reader.pending, (std::vector<bool>{true, true}));
    quickfix.reset();
    EXPECT_FALSE(quickfix.hasPendingChanges());
}

// An action for another table than the selected one is undone against its own table.
TEST_F(DocumentStoreTest, UndoEntryIsComputedAgainstTheTargetedTable)
{
    load(markdownDocument({tableOf({{"first"}}), tableOf({{"second", "x"}, {"y", "z"}})}, 0));
    const std::string firstBefore = contentsText(table(0));
    const std::string secondBefore = contentsText(table(1));
    // Each edit of the second table is made while the first one is selected.
    dispatch(ResizeTable{TableSize(1, 1)}, Locator{1});
    store->dispatch(DocumentAction::SelectTable{Locator{0}});
    dispatch(ChangeCell{{Index(1), Index(1)}, CellData::text("changed")}, Locator{1});
    EXPECT_EQ(cellText(table(1), 1, 1), "changed");
    store->dispatch(DocumentAction::SelectTable{Locator{0}});

    undoManager.undo();
    EXPECT_EQ(cellText(table(1), 1, 1), "second");
    undoManager.undo();
    EXPECT_EQ(contentsText(table(1)), secondBefore);
    EXPECT_EQ(contentsText(table(0)), firstBefore);
}

TEST_F(DocumentStoreTest, UndoingASingleTablesCaptionChangeRestoresTheCaption)
{
    load(singleTableDocument(captioned(tableOf({{"a"}}), "Old")));
    store->dispatch(DocumentAction::RenameTable{Locator{0}, DocumentAction::ChangeTableCaption::rename("New")});
    EXPECT_EQ(state().selectedTable()->caption(), "New");
    EXPECT_EQ(undoManager.undoActionName(), "Change Table Caption");
    undoManager.undo();
    EXPECT_EQ(state().selectedTable()->caption(), "Old");
}

TEST_F(DocumentStoreTest, GrowingEditsAreUndoneToTheTableAsItWas)
{
    load(markdownDocument({tableOf({{"a", "b", "c"}, {"d", "e", "f"}}, {"A", std::nullopt, "C"})}));
    // What saving writes.
    const auto file = [this] { return markdownRows(*state().document.tableSequence(), false).text(); };
    const std::string before = file();
    const std::pair<TableAction, TableSize> cases[] = {
        {ChangeCell{{Index(5), Index(7)}, CellData::text("far")}, TableSize(5, 7)},
        {RenameColumn{Index(4), ColumnHeading::text("D")}, TableSize(4, 2)},
        {AlignColumn{Index(6), Alignment::center}, TableSize(6, 2)},
    };
    for (const auto& [action, grown] : cases) {
        dispatch(action, Locator{0});
        EXPECT_EQ(table().tableSize(), grown) << action.text();
        undoManager.undo();
        EXPECT_EQ(file(), before) << action.text();
        undoManager.redo();
        EXPECT_EQ(table().tableSize(), grown) << action.text();
        undoManager.undo();
        EXPECT_EQ(file(), before) << action.text();
    }
}

TEST_F(DocumentStoreTest, ActionForNoTableChangesAndRegistersNothing)
{
    load(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}, 1));
    for (std::int64_t position : {2, -1, 100}) {
        dispatch(RemoveRow{Index(1)}, Locator{position});
        dispatch(ResizeTable{TableSize(9, 9)}, Locator{position});
        store->dispatch(DocumentAction::RenameTable{Locator{position}, DocumentAction::ChangeTableCaption::rename("T")});
    }
    EXPECT_EQ(undoManager.undoCount(), 0u);
    EXPECT_EQ(state().selectedTableIndex(), 1);
    EXPECT_EQ(table(0).tableSize(), TableSize(1, 1));
    EXPECT_EQ(table(1).tableSize(), TableSize(1, 1));
    EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& s) { return s.starts_with("error"); }), 0);

    load(noTableDocument());
    dispatch(insertRowAtEnd, Locator{0});
    store->dispatch(DocumentAction::Replace{singleTableDocument(tableOf({{"a"}}))});
    EXPECT_EQ(undoManager.undoCount(), 0u) << "without a table there is nothing to undo against";
}

TEST_F(DocumentStoreTest, ReplacingTheDocumentIsUndone)
{
    load(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}, 1));
    store->dispatch(DocumentAction::Replace{singleTableDocument(tableOf({{"new"}}))});
    EXPECT_EQ(undoManager.undoActionName(), "Replace Table");
    undoManager.undo();
    EXPECT_EQ(state().document.kind(), Document::Case::tableSequence);
    EXPECT_EQ(state().selectedTableIndex(), 1);
}

TEST_F(DocumentStoreTest, UndoingBackToTheSavedPositionLeavesTheDocumentUnedited)
{
    load(singleTableDocument(threeByFive()));
    undoManager.markSavedPosition();
    dispatch(ChangeCell{{Index(1), Index(1)}, CellData::text("z")});
    dispatch(insertRowAtEnd);
    EXPECT_FALSE(undoManager.isAtSavedPosition());
    undoManager.undo();
    undoManager.undo();
    EXPECT_TRUE(undoManager.isAtSavedPosition());
    undoManager.redo();
    EXPECT_FALSE(undoManager.isAtSavedPosition());
    undoManager.undo();
    EXPECT_TRUE(undoManager.isAtSavedPosition());
}

} // namespace
