#include "export/HTMLElement.h"
#include "export/HTMLTable.h"

#include <gtest/gtest.h>

namespace {

struct ElementCase {
    const char* description;
    std::string content;
    std::string inlined;   // HeaderCell
    std::string block;     // Row
};

const ElementCase elementCases[] = {
    {"plain content", "Name", "<th>Name</th>", "<tr>\nName\n</tr>\n"},
    {"empty content", "", "<th></th>", "<tr>\n</tr>\n"},
    {"only line breaks", "\n\r\n\n", "<th></th>", "<tr>\n</tr>\n"},
    {"blank lines vanish", "a\n\nb", "<th>a\nb</th>", "<tr>\na\nb\n</tr>\n"},
    {"trailing line feed dropped", "a\n", "<th>a</th>", "<tr>\na\n</tr>\n"},
    {"leading line feed dropped", "\na", "<th>a</th>", "<tr>\na\n</tr>\n"},
    {"space-only line stays", "a\n  \nb", "<th>a\n  \nb</th>", "<tr>\na\n  \nb\n</tr>\n"},
    {"every break kind splits", "a\vb\fc\rd\u0085e\u2028f\u2029g", "<th>a\nb\nc\nd\ne\nf\ng</th>",
     "<tr>\na\nb\nc\nd\ne\nf\ng\n</tr>\n"},
    {"markup passes unchanged", "<b>\"x\"</b>", "<th><b>\"x\"</b></th>", "<tr>\n<b>\"x\"</b>\n</tr>\n"},
};

TEST(HTMLElementTests, InlineAndBlockForms)
{
    for (const auto& c : elementCases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(HTMLTable::HeaderCell(c.content).string, c.inlined);
        EXPECT_EQ(HTMLTable::Row(c.content).string, c.block);
        EXPECT_EQ(HTMLTable::DataCell({}, c.content).string, "<td" + c.inlined.substr(3, c.inlined.size() - 8) + "</td>");
    }
}

TEST(HTMLElementTests, TagsAndEmptyElements)
{
    EXPECT_EQ(Styles().tag, "style");
    EXPECT_EQ(HTMLTable::Head().tag, "thead");
    EXPECT_EQ(HTMLTable::Body().tag, "tbody");
    EXPECT_EQ(HTMLTable::Row().tag, "tr");
    EXPECT_EQ(HTMLTable::HeaderCell().tag, "th");
    EXPECT_EQ(HTMLTable::DataCell().tag, "td");
    EXPECT_EQ(HTMLTable().tag, "table");
    EXPECT_EQ(HTMLDocument().tag, "html");
    EXPECT_EQ(HTMLTable::DataCell().string, "");
}

TEST(HTMLElementTests, AttributesInNameOrderWithEscapedValues)
{
    struct Case {
        const char* description;
        HTMLAttributes attributes;
        std::string expected;
    } cases[] = {
        {"no attributes", {}, "<td>Bob</td>"},
        {"one class", {{"class", "col-name"}}, "<td class=\"col-name\">Bob</td>"},
        {"names ascending", {{"id", "1"}, {"class", "c"}}, "<td class=\"c\" id=\"1\">Bob</td>"},
        {"quote and brackets escaped", {{"class", "\"><script>"}}, "<td class=\"&quot;&gt;&lt;script&gt;\">Bob</td>"},
        {"line break in a value", {{"class", "a\n\nb"}}, "<td class=\"a\nb\">Bob</td>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(HTMLTable::DataCell(c.attributes, "Bob").string, c.expected);
    }
}

TEST(HTMLElementTests, PageFrame)
{
    EXPECT_EQ(HTMLDocument("L1\nL2\n\nL3\n").string, "<!DOCTYPE html>\n<html>\nL1\nL2\nL3\n</html>");
    EXPECT_EQ(HTMLDocument("").string, "<!DOCTYPE html>\n<html>\n\n</html>");
}

TEST(HTMLElementTests, CompositionAddsNothingBetweenParts)
{
    HTMLStringBuilder cells;
    cells.add(HTMLTable::HeaderCell("A")).add(HTMLTable::HeaderCell("B"));
    EXPECT_EQ(cells.text(), "<th>A</th><th>B</th>");

    HTMLStringBuilder rows;
    rows.add(HTMLTable::Row("x")).add(std::optional<std::string>()).add(HTMLTable::Row("y")).add("z");
    EXPECT_EQ(rows.text(), "<tr>\nx\n</tr>\n<tr>\ny\n</tr>\nz");
    EXPECT_EQ(HTMLTable::Body(rows.text()).string, "<tbody>\n<tr>\nx\n</tr>\n<tr>\ny\n</tr>\nz\n</tbody>\n");
}

TEST(HTMLElementTests, TableElement)
{
    struct Case {
        const char* description;
        std::optional<std::string> caption;
        std::string content;
        std::string expected;
    } cases[] = {
        {"caption and content", "Q1", "<tbody>\n</tbody>\n", "<table class=\"t\">\n<caption>Q1</caption>\n<tbody>\n</tbody>\n</table>"},
        {"no caption", std::nullopt, "x", "<table class=\"t\">\nx\n</table>"},
        {"empty caption writes no line", "", "x", "<table class=\"t\">\nx\n</table>"},
        {"empty content", std::nullopt, "", "<table class=\"t\">\n</table>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(HTMLTable("t", c.caption, c.content).string, c.expected);
    }
}

} // namespace
