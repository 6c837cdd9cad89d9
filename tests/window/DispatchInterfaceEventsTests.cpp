#include "DocumentBuilders.h"
#include "TableBuilders.h"
#include "state/ChangeCell.h"
#include "state/InsertRow.h"
#include "state/SelectionAction.h"
#include "window/DispatchInterfaceEvents.h"

#include <gtest/gtest.h>

namespace {

// A store holding a document, and the window's dispatcher over it.
struct DispatchFixture {
    explicit DispatchFixture(Document document) : store(makeDocumentStore(undo, StoreServices{{}, {}, notifications}))
    {
        store->dispatch(NotUndoable(DocumentAction::Replace{std::move(document)}));
        dispatcher.setStore(store.get());
        const TableTitles titles = TableTitles::of(*store->state());
        dispatcher.display(titles.titles, titles.selectedTableIndex);
    }
    const Table& table(std::int64_t position) const
    {
        return store->state()->document.tableSequence()->tables()[static_cast<std::size_t>(position)].table();
    }

    NotificationCenter notifications;
    UndoManager undo;
    std::unique_ptr<DocumentStore> store;
    DispatchInterfaceEvents dispatcher;
};

const Coordinates firstCell{Index(1), Index(1)};

TEST(DispatchInterfaceEventsTest, TableActionOfAOneTableDocumentCarriesNoLocatorAndLandsInItsTable)
{
    DispatchFixture fixture(singleTableDocument(tableOf({{"a"}})));
    EXPECT_EQ(fixture.dispatcher.selectedTable(), std::nullopt);
    const StoreAction wrapped = fixture.dispatcher.wrapped(TableAction(InsertRow{}));
    ASSERT_TRUE(wrapped.is<TableTargetingAction>());
    EXPECT_EQ(wrapped.get<TableTargetingAction>()->locator, std::nullopt);
    fixture.dispatcher.dispatch(TableAction(InsertRow{}));
    EXPECT_EQ(fixture.store->state()->selectedTable()->table().tableSize().rows.value, 2u);
}

TEST(DispatchInterfaceEventsTest, CellChangeIsAimedAtTheShownTable)
{
    DispatchFixture fixture(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}, 1));
    EXPECT_EQ(fixture.dispatcher.selectedTable(), 1);
    fixture.dispatcher.dispatch(TableAction(ChangeCell{firstCell, CellData::text("x")}));
    EXPECT_EQ(fixture.table(1).cellData(Index(1), Index(1)), CellData::text("x"));
    EXPECT_EQ(fixture.table(0).cellData(Index(1), Index(1)), CellData::text("a"));
    EXPECT_TRUE(fixture.undo.canUndo());
}

struct UnwrappedCase {
    const char* name;
    StoreAction action;
    bool undoable;
};

std::ostream& operator<<(std::ostream& out, const UnwrappedCase& c) { return out << c.name; }

class UnwrappedActionTest : public ::testing::TestWithParam<UnwrappedCase> {};

TEST_P(UnwrappedActionTest, DocumentActionsReachTheStoreAsTheyStand)
{
    DispatchFixture fixture(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}));
    EXPECT_FALSE(fixture.dispatcher.wrapped(GetParam().action).is<TableTargetingAction>());
    fixture.dispatcher.dispatch(GetParam().action);
    EXPECT_EQ(fixture.undo.canUndo(), GetParam().undoable);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnwrappedActionTest,
    ::testing::Values(
        UnwrappedCase{"select_table", DocumentAction::SelectTable{Locator{1}}, false},
        UnwrappedCase{"rename_table",
                      DocumentAction::RenameTable{Locator{0}, DocumentAction::ChangeTableCaption::rename("Sales")}, true},
        UnwrappedCase{"replace_document", DocumentAction::Replace{singleTableDocument(tableOf({{"c"}}))}, true}));

TEST(DispatchInterfaceEventsTest, SelectingACellIsAimedButAddsNoUndoEntry)
{
    DispatchFixture fixture(markdownDocument({tableOf({{"a"}}), tableOf({{"b"}})}, 1));
    const TableAction select = SelectionAction::selectCell(CellSelection(firstCell));
    ASSERT_TRUE(fixture.dispatcher.wrapped(StoreAction(select)).is<TableTargetingAction>());
    EXPECT_EQ(fixture.dispatcher.wrapped(StoreAction(select)).get<TableTargetingAction>()->locator, Locator{1});
    fixture.dispatcher.dispatch(select);
    EXPECT_FALSE(fixture.undo.canUndo());
}

TEST(DispatchInterfaceEventsTest, DispatchingWithoutAStoreIsAProgrammingError)
{
    DispatchInterfaceEvents dispatcher;
    EXPECT_THROW(dispatcher.dispatch(TableAction(InsertRow{})), std::logic_error);
}

} // namespace
