#include "formats/serializers/MarkdownSerializer.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

Table fruitTable()
{
    Table table(TableSize(2, 1), {{{Index(1), Index(1)}, CellData::text("Fig")}, {{Index(2), Index(1)}, CellData::text("12")}});
    table.setColumnMetadata(Index(1), ColumnHeading::text("Name"), Alignment::unspecified);
    table.setColumnMetadata(Index(2), ColumnHeading::text("Qty"), Alignment::unspecified);
    table.setCaption("Fruit");
    return table;
}

MarkdownTable markdownFruit(std::int64_t variant)
{
    return MarkdownTable(MarkdownTableVariant{variant}, VersionableTable(fruitTable()));
}

Document sequenceOf(std::vector<MarkdownPart> parts)
{
    return Document::tableSequence(TableSequence(MarkdownContents(std::move(parts))));
}

TEST(MarkdownSerializer, writesATableWithoutPipeStyleWithBothPipesUnlessAVariantIsGiven)
{
    EditableTable plain(fruitTable());
    MarkdownSerializer serializer;
    EXPECT_EQ(serializer.serializeTable(plain, std::nullopt, std::nullopt, true),
              (Lines{"| Name | Qty |", "| ---- | --- |", "| Fig | 12 |", "[Fruit]"}));
    EXPECT_EQ(serializer.serializeTable(plain, MarkdownTableVariant::noPipes(), true, true),
              (Lines{"Name | Qty", "---- | ---", "Fig | 12"}));
}

TEST(MarkdownSerializer, aSingleTableFollowsTheRenderOptions)
{
    MarkdownSerializer serializer(MarkdownSerializer::RenderOptions{MarkdownTableVariant::leadingPipe(), false, false});
    Document document = Document::singleTable(EditableTable(markdownFruit(3)));
    EXPECT_EQ(serializer.serializeDocument(document, true), (Lines{"| Name | Qty", "| ---- | ---", "| Fig | 12"}));
}

TEST(MarkdownSerializer, aTableSequenceKeepsEachTablesPipesAndCaptionAndTakesOnlyThePadding)
{
    MarkdownSerializer serializer(MarkdownSerializer::RenderOptions{MarkdownTableVariant::bothPipes(), false, true});
    Document document = sequenceOf({MarkdownPart(Lines{"# Notes", ""}), MarkdownPart(markdownFruit(2)), MarkdownPart(Lines{"", "end"})});
    EXPECT_EQ(serializer.serializeDocument(document, true),
              (Lines{"# Notes", "", "Name | Qty |", "---- | --- |", "Fig | 12 |", "[Fruit]", "", "end"}));
    EXPECT_EQ(serializer.serializeDocument(document, false),
              (Lines{"# Notes", "", "Name | Qty |", "---- | --- |", "Fig  | 12  |", "[Fruit]", "", "end"}));
}

TEST(MarkdownSerializer, aDocumentWithoutTablesWritesItsText)
{
    Document document = Document::noTable(TableSequence(MarkdownContents({MarkdownPart(Lines{"just", "text"})})));
    EXPECT_EQ(MarkdownSerializer().serializeDocument(document, false), (Lines{"just", "text"}));
}

} // namespace
