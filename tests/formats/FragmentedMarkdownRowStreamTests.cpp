#include "formats/FragmentedMarkdownRowStream.h"
#include "formats/SourceBytes.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

MarkdownPart tablePart(std::int64_t variant, std::optional<std::string> caption = std::nullopt, std::string cell = "1")
{
    Table table(TableSize(2, 1), {{{Index(1), Index(1)}, CellData::text(cell)}, {{Index(2), Index(1)}, CellData::text("22")}});
    table.setColumnMetadata(Index(1), ColumnHeading::text("a"), Alignment::unspecified);
    table.setColumnMetadata(Index(2), ColumnHeading::text("b"), Alignment::right);
    table.setCaption(std::move(caption));
    return MarkdownPart(MarkdownTable(MarkdownTableVariant{variant}, VersionableTable(table)));
}

Lines streamed(const FragmentedMarkdownRowStream& stream)
{
    Lines lines;
    for (const std::string& line : stream)
        lines.push_back(line);
    EXPECT_EQ(lines, stream.lines());
    return lines;
}

TEST(FragmentedMarkdownRowStream, textPartsAsReadAndTablesInTheirOwnStyle)
{
    FragmentedMarkdownRowStream stream({MarkdownPart(Lines{"Intro", ""}), tablePart(0, "Cap"), MarkdownPart(Lines{"", "End"})},
                                       false);
    EXPECT_EQ(streamed(stream), (Lines{"Intro", "", "a   | b ", "--- | -:", "1   | 22", "[Cap]", "", "End"}));
    EXPECT_EQ(stream.text(), "Intro\n\na   | b \n--- | -:\n1   | 22\n[Cap]\n\nEnd");
}

TEST(FragmentedMarkdownRowStream, skipsPaddingWhenAsked)
{
    FragmentedMarkdownRowStream stream({tablePart(3)}, true);
    EXPECT_EQ(streamed(stream), (Lines{"| a | b |", "| - | -: |", "| 1 | 22 |"}));
}

TEST(FragmentedMarkdownRowStream, aDocumentWithoutTablesIsItsText)
{
    EXPECT_EQ(streamed(FragmentedMarkdownRowStream({MarkdownPart(Lines{"a", "", "b"}), MarkdownPart(Lines{""})}, false)),
              (Lines{"a", "", "b", ""}));
    EXPECT_TRUE(streamed(FragmentedMarkdownRowStream({}, false)).empty());
}

struct SeparationCase {
    const char* name;
    std::vector<MarkdownPart> parts;
    Lines lines;
};

TEST(FragmentedMarkdownRowStream, endsATableWhereTheNextLineWouldJoinIt)
{
    const SeparationCase cases[] = {
        {"adjacent tables", {tablePart(3), tablePart(3)},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "", "| a | b  |", "| - | -: |", "| 1 | 22 |"}},
        {"a caption line ends the first", {tablePart(3, "C"), tablePart(3)},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "[C]", "| a | b  |", "| - | -: |", "| 1 | 22 |"}},
        {"an empty text part between", {tablePart(3), MarkdownPart(Lines{}), tablePart(3)},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "", "| a | b  |", "| - | -: |", "| 1 | 22 |"}},
        {"text with a pipe", {tablePart(3), MarkdownPart(Lines{"`|` x"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "", "`|` x"}},
        {"text like a caption", {tablePart(3), MarkdownPart(Lines{"[x]y"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "", "[x]y"}},
        // Lines the reader keeps as text after a table need nothing between.
        {"bracketed text that is no caption", {tablePart(3), MarkdownPart(Lines{"[x] y"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "[x] y"}},
        {"a link reference definition", {tablePart(3), MarkdownPart(Lines{"[1]: https://example.org"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "[1]: https://example.org"}},
        {"a pipe after a form feed", {tablePart(3), MarkdownPart(Lines{"x\f| y"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "x\f| y"}},
        {"plain text", {tablePart(3), MarkdownPart(Lines{"x"})}, {"| a | b  |", "| - | -: |", "| 1 | 22 |", "x"}},
        {"blank text", {tablePart(3), MarkdownPart(Lines{"", "| x |"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "", "| x |"}},
        {"a code fence with a pipe", {tablePart(3), MarkdownPart(Lines{"```sh | x", "```"})},
         {"| a | b  |", "| - | -: |", "| 1 | 22 |", "```sh | x", "```"}},
    };
    for (const SeparationCase& c : cases)
        EXPECT_EQ(streamed(FragmentedMarkdownRowStream(c.parts, false)), c.lines) << c.name;
}

// A table part that keeps the lines it was read from.
MarkdownPart readTablePart(std::optional<std::string> caption = std::nullopt)
{
    MarkdownPart part = tablePart(3, caption);
    const std::string lines = caption ? "|a|b|\n|-|-:|\n|1 |22|\n[" + *caption + "]" : "|a|b|\n|-|-:|\n|1 |22|";
    const SourceSpan span{SourceBytes::ofText(lines), 0, lines.size(), caption ? 4u : 3u, SourceFormat::markdown};
    part.table().tableForSideAspects().setRowOrigins(RowOrigins(span, 1, 2));
    part.table().keepSource();
    return part;
}

TEST(FragmentedMarkdownRowStream, writesUnchangedTablesAsReadWhenAsked)
{
    const std::vector<MarkdownPart> parts = {MarkdownPart(Lines{"Intro"}), readTablePart("Cap"), MarkdownPart(Lines{"", "End"})};
    EXPECT_EQ(streamed(FragmentedMarkdownRowStream(parts, false, true)),
              (Lines{"Intro", "|a|b|", "|-|-:|", "|1 |22|", "[Cap]", "", "End"}));
    EXPECT_EQ(streamed(FragmentedMarkdownRowStream(parts, true, true)),
              (Lines{"Intro", "|a|b|", "|-|-:|", "|1 |22|", "[Cap]", "", "End"}));
    EXPECT_EQ(streamed(FragmentedMarkdownRowStream(parts, true)),
              (Lines{"Intro", "| a | b |", "| - | -: |", "| 1 | 22 |", "[Cap]", "", "End"}));
}

TEST(FragmentedMarkdownRowStream, rendersTablesChangedSinceTheyWereRead)
{
    std::vector<MarkdownPart> parts = {readTablePart("Cap"), readTablePart()};
    parts[0].table().setCaption(std::nullopt);
    parts[1].table().changeCell({{Index(1), Index(1)}, CellData::text("7")});
    // Without its caption line the first table would take in the second one's lines. Each keeps
    // its style and the lines the edit left.
    EXPECT_EQ(streamed(FragmentedMarkdownRowStream(parts, true, true)),
              (Lines{"|a|b|", "|-|-:|", "|1 |22|", "", "|a|b|", "|-|-:|", "|7|22|"}));
    parts = {readTablePart(), MarkdownPart(Lines{"x"}), readTablePart()};
    parts[0].table().setVariant(MarkdownTableVariant::leadingPipe());
    EXPECT_EQ(streamed(FragmentedMarkdownRowStream(parts, true, true)),
              (Lines{"| a | b", "| - | -:", "| 1 | 22", "x", "|a|b|", "|-|-:|", "|1 |22|"}));
}

TEST(FragmentedMarkdownRowStream, convertsATablePartOnlyWhenReached)
{
    FragmentedMarkdownRowStream stream({MarkdownPart(Lines{"x"}), tablePart(3), tablePart(3)}, false);
    auto it = stream.begin();
    EXPECT_EQ(*it, "x");
    ++it;
    EXPECT_EQ(*it, "| a | b  |");
    std::size_t rest = 0;
    for (; it != stream.end(); ++it)
        ++rest;
    EXPECT_EQ(rest, 7u);
}

} // namespace
