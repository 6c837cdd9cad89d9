// From file text to store edits and back: undoing every edit gives the file's bytes again.
// The document is in the layout the writer gives every table (padded pipes).
#include "formats/MarkdownImporter.h"
#include "formats/TableFactory.h"
#include "formats/serializers/MarkdownSerializer.h"
#include "state/DocumentStore.h"

#include <gtest/gtest.h>

namespace {

const char* const documentText =
    "# Stock\n"
    "\n"
    "| Item | Qty |\n"
    "| :--- | --: |\n"
    "| Pen  |   3 |\n"
    "[Office]\n"
    "\n"
    "Some prose between the tables.\n"
    "\n"
    "| Fruit | Colour | Price |\n"
    "| ----- | :----: | ----: |\n"
    "| Apple |  red   |  0.50 |\n"
    "| Fig   | purple |  1.20 |\n"
    "\n"
    "Name | Note\n"
    "---- | ----\n"
    "Ann  | hi  \n";

class EditUndoRoundTrip : public ::testing::Test {
protected:
    void SetUp() override
    {
        undoManager.setGroupsByEvent(false);
        store = makeDocumentStore(undoManager, StoreServices{{}, {}, notifications});
        ImportedMarkdown imported = MarkdownImporter().importContents(documentText, TableFactory(), ImportOptions());
        store->dispatch(NotUndoable(DocumentAction::Replace{Document::tableSequence(TableSequence(std::move(imported.contents)))}));
    }

    std::string written() const
    {
        std::string text;
        for (const std::string& line : MarkdownSerializer().serializeDocument(store->state()->document, false))
            text += line + "\n";
        text.pop_back();
        return text;
    }
    Table secondTable() const { return store->state()->document.tableSequence()->table(1)->table(); }

    UndoManager undoManager;
    NotificationCenter notifications;
    std::unique_ptr<DocumentStore> store;
};

TEST_F(EditUndoRoundTrip, undoingEveryEditOfTheSecondTableGivesTheFileBackByteForByte)
{
    ASSERT_EQ(written(), documentText);
    const std::vector<TableAction> edits = {
        ChangeCell{{Index(2), Index(1)}, CellData::text("green")},
        InsertRow{InsertionPosition::after(Index(1)), RowContents::empty()},
        ChangeCell{{Index(1), Index(2)}, CellData::text("Kiwi")},
        RenameColumn{Index(3), ColumnHeading::text("Cost")},
        AlignColumn{Index(1), Alignment::right},
        InsertColumn{InsertionPosition::end(), ColumnContents::empty()},
        ChangeCell{{Index(5), Index(4)}, CellData::text("far away")},
        RemoveColumn{Index(2)},
        RemoveRow{Index(1)},
    };
    for (const TableAction& edit : edits)
        store->dispatch(TableTargetingAction{edit, Locator{1}});
    std::string edited = written();
    Table editedTable = secondTable();
    EXPECT_NE(edited, documentText);
    EXPECT_EQ(editedTable.cellData(Index(1), Index(1)), CellData::text("Kiwi"));

    while (undoManager.canUndo())
        undoManager.undo();
    EXPECT_EQ(written(), documentText);

    while (undoManager.canRedo())
        undoManager.redo();
    EXPECT_EQ(written(), edited);
    EXPECT_TRUE(tableContentsEqual(secondTable(), editedTable));
}

} // namespace
