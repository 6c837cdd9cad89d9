#include "StateTestSupport.h"
#include "state/DocumentAction.h"
#include "state/DocumentStateContextAdapter.h"

#include <gtest/gtest.h>

using namespace statetest;
using namespace DocumentAction;

namespace {

DocumentState threeTables(std::int64_t selected = 0)
{
    return DocumentState(markdownDocument({captioned(tableOf({{"a"}}), "First"), tableOf({{"b"}}), tableOf({{"c"}})}, selected));
}

RenameTable inverseOf(const RenameTable& action, const DocumentState& state)
{
    return action.inverse(DocumentStateContextAdapter::make(state, action.locator).value());
}

TEST(SelectTableTest, SelectsWithinTheSequenceOnly)
{
    const DocumentState state = threeTables(1);
    EXPECT_EQ(SelectTable{Locator{1}}.apply(state).selectedTableIndex(), 1);
    EXPECT_EQ(SelectTable{Locator{2}}.apply(state).selectedTableIndex(), 2);
    EXPECT_EQ(SelectTable{Locator{3}}.apply(state).selectedTableIndex(), 1);
    EXPECT_EQ(SelectTable{Locator{-1}}.apply(state).selectedTableIndex(), 1);
    const DocumentState single(singleTableDocument(tableOf({{"a"}})));
    EXPECT_EQ(SelectTable{Locator{2}}.apply(single).document.kind(), Document::Case::singleTable);
    EXPECT_EQ(SelectTable{Locator{0}}.apply(DocumentState(noTableDocument())).document.kind(), Document::Case::noTable);
}

TEST(RenameTableTest, RemovingACaptionIsUndoneByRenamingBack)
{
    const DocumentState state = threeTables();
    const RenameTable remove{Locator{0}, ChangeTableCaption::remove()};
    const DocumentState removed = remove.apply(state);
    EXPECT_FALSE(tableAt(removed, 0).caption());
    const RenameTable inverse = inverseOf(remove, state);
    EXPECT_EQ(inverse, (RenameTable{Locator{0}, ChangeTableCaption::rename("First")}));
    EXPECT_EQ(tableAt(inverse.apply(removed), 0).caption(), "First");
}

TEST(RenameTableTest, TableWithoutOrWithEmptyCaptionInvertsToRemove)
{
    const RenameTable rename{Locator{1}, ChangeTableCaption::rename("New")};
    EXPECT_EQ(inverseOf(rename, threeTables()).changeCaption, ChangeTableCaption::remove());
    const DocumentState emptyCaption = rename.apply(RenameTable{Locator{1}, ChangeTableCaption::rename("")}.apply(threeTables()));
    EXPECT_EQ(tableAt(emptyCaption, 1).caption(), "New");
    EXPECT_EQ(inverseOf(rename, RenameTable{Locator{1}, ChangeTableCaption::rename("")}.apply(threeTables())).changeCaption,
              ChangeTableCaption::remove());
}

TEST(RenameTableTest, RenamesTheSingleTableWhateverTheLocatorAndUndoesToItsCaption)
{
    const DocumentState state(singleTableDocument(captioned(tableOf({{"a"}}), "Old")));
    const RenameTable rename{Locator{4}, ChangeTableCaption::rename("New")};
    const DocumentState renamed = rename.apply(state);
    EXPECT_EQ(renamed.selectedTable()->caption(), "New");
    EXPECT_EQ(renamed.selectedTable()->tableVersion().revision(), 0) << "a caption is not a revision";
    const RenameTable inverse = inverseOf(rename, state);
    EXPECT_EQ(inverse.changeCaption, ChangeTableCaption::rename("Old"));
    EXPECT_EQ(inverse.apply(renamed).selectedTable()->caption(), "Old");
}

TEST(RenameTableTest, DocumentWithoutTablesAndUnknownLocatorChangeNothing)
{
    const RenameTable rename{Locator{0}, ChangeTableCaption::rename("New")};
    EXPECT_EQ(rename.apply(DocumentState(noTableDocument())).document.kind(), Document::Case::noTable);
    const DocumentState renamed = RenameTable{Locator{7}, ChangeTableCaption::rename("New")}.apply(threeTables());
    EXPECT_EQ(tableAt(renamed, 0).caption(), "First");
    EXPECT_FALSE(tableAt(renamed, 1).caption());
}

TEST(RenameTableTest, KeepsTheTablesPipeStyle)
{
    const DocumentState state(Document::tableSequence(TableSequence(MarkdownContents(
        {MarkdownPart(markdownTable(tableOf({{"a"}}), MarkdownTableVariant::trailingPipe()))}))));
    const DocumentState renamed = RenameTable{Locator{0}, ChangeTableCaption::rename("New")}.apply(state);
    EXPECT_EQ(renamed.selectedTable()->markdownVariant(), MarkdownTableVariant::trailingPipe());
}

TEST(ReplaceTest, InverseRestoresTheWholeDocument)
{
    const DocumentState state = threeTables(2);
    const Replace replace{singleTableDocument(tableOf({{"new"}}))};
    const Replace inverse = replace.inverse(DocumentStateContextAdapter::make(state).value());
    const DocumentState replaced = replace.apply(state);
    EXPECT_EQ(replaced.document.kind(), Document::Case::singleTable);
    const DocumentState restored = inverse.apply(replaced);
    EXPECT_EQ(restored.selectedTableIndex(), 2);
    EXPECT_EQ(restored.document.tableSequence()->contents().parts().size(), 6u);
    EXPECT_EQ(tableAt(restored, 0).caption(), "First");
}

TEST(DocumentActionTest, TitlesTextsAndEquality)
{
    EXPECT_EQ(Replace{noTableDocument()}.undoTitle(), "Replace Table");
    EXPECT_EQ((RenameTable{Locator{0}, ChangeTableCaption::remove()}.undoTitle()), "Change Table Caption");
    EXPECT_EQ(Replace{noTableDocument()}.text(), "Replace(document: NoTable)");
    EXPECT_EQ(SelectTable{Locator{1}}.text(), "SelectTable(locator: Locator(rawValue: 1))");
    EXPECT_EQ((RenameTable{Locator{0}, ChangeTableCaption::rename("T")}.text()),
              "RenameTable(locator: Locator(rawValue: 0), changeCaption: rename(\"T\"))");
    EXPECT_EQ(ChangeTableCaption::rename("a"), ChangeTableCaption::rename("a"));
    EXPECT_NE(ChangeTableCaption::rename(""), ChangeTableCaption::remove());
    EXPECT_NE((RenameTable{Locator{0}, ChangeTableCaption::remove()}), (RenameTable{Locator{1}, ChangeTableCaption::remove()}));
    EXPECT_EQ(SelectTable{Locator{1}}, SelectTable{Locator{1}});
}

} // namespace
