#include "ExportTestSupport.h"

#include "export/HTMLExportDefaults.h"
#include "export/HTMLRenderer.h"

#include <gtest/gtest.h>

#include <regex>

namespace {

using Lines = std::vector<std::string>;
using O = HTMLRenderOptions;

// Caption "Q1 Sales"; Region (left) and Revenue (right); (North, 1,200), (South & East, 950).
Table salesTable(std::optional<std::string> caption = "Q1 Sales")
{
    return makeTable({"Region", "Revenue"}, textRows({{"North", "1,200"}, {"South & East", "950"}}),
                     {Alignment::left, Alignment::right}, std::move(caption));
}

const Lines styleLines = {
    "<style>",
    ".table-q1-sales th:nth-child(1) { text-align: left }",
    ".table-q1-sales td:nth-child(1) { text-align: left }",
    ".table-q1-sales th:nth-child(2) { text-align: right }",
    ".table-q1-sales td:nth-child(2) { text-align: right }",
};
const Lines alternatingLines = {
    ".table-q1-sales tr:nth-child(odd) { background: white }",
    ".table-q1-sales tr:nth-child(even) { background: #efefef }",
};
const Lines headLines = {"<thead>", "<tr>", "<th>Region</th><th>Revenue</th>", "</tr>", "</thead>"};
const Lines bodyLines = {"<tbody>", "<tr>", "<td>North</td><td>1,200</td>", "</tr>",
                         "<tr>", "<td>South &amp; East</td><td>950</td>", "</tr>", "</tbody>"};

Lines joined(std::initializer_list<Lines> parts)
{
    Lines result;
    for (const auto& part : parts)
        result.insert(result.end(), part.begin(), part.end());
    return result;
}

class HTMLRendererTests : public FreshSettings {};

TEST_F(HTMLRendererTests, WorkedExampleWithHeadCaptionAndAlternatingRows)
{
    HTMLRenderer renderer(salesTable(), O(11), settings);
    Lines expected = joined({{"<table class=\"table-q1-sales\">", "<caption>Q1 Sales</caption>"}, styleLines,
                             alternatingLines, {"</style>"}, headLines, bodyLines, {"</table>"}});
    EXPECT_EQ(renderer.render(), expected);
}

TEST_F(HTMLRendererTests, EachOptionBitOnAndOff)
{
    struct Case {
        std::int64_t options;
        Lines expected;
    } cases[] = {
        {0, joined({{"<table class=\"table-q1-sales\">"}, styleLines, {"</style>"}, bodyLines, {"</table>"}})},
        {1, joined({{"<table class=\"table-q1-sales\">"}, styleLines, {"</style>"}, headLines, bodyLines, {"</table>"}})},
        {2, joined({{"<table class=\"table-q1-sales\">", "<caption>Q1 Sales</caption>"}, styleLines, {"</style>"},
                    bodyLines, {"</table>"}})},
        {4, joined({{"<table class=\"table-q1-sales\">"}, styleLines, {"</style>"},
                    {"<tbody>", "<tr>", "<td class=\"col-region\">North</td><td class=\"col-revenue\">1,200</td>", "</tr>",
                     "<tr>", "<td class=\"col-region\">South &amp; East</td><td class=\"col-revenue\">950</td>", "</tr>",
                     "</tbody>"},
                    {"</table>"}})},
        {8, joined({{"<table class=\"table-q1-sales\">"}, styleLines, alternatingLines, {"</style>"}, bodyLines,
                    {"</table>"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options);
        HTMLRenderer renderer(salesTable(), O(c.options), settings);
        EXPECT_EQ(renderer.render(), c.expected);
        std::string text = renderer.renderedText();
        EXPECT_EQ(text.back(), '>');
        Lines lines = renderer.render();
        std::string joinedText;
        for (std::size_t i = 0; i < lines.size(); ++i)
            joinedText += (i ? "\n" : "") + lines[i];
        EXPECT_EQ(joinedText, text);
    }
}

TEST_F(HTMLRendererTests, CaptionIsEscapedAndNamesTheTable)
{
    Table table = makeTable({"A"}, textRows({{"x"}}), {}, "R&D Costs");
    Lines lines = HTMLRenderer(table, O(2), settings).render();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[0], "<table class=\"table-r-amp-d-costs\">");
    EXPECT_EQ(lines[1], "<caption>R&amp;D Costs</caption>");
    EXPECT_EQ(lines[3], ".table-r-amp-d-costs th:nth-child(1) { text-align: left }");
}

TEST_F(HTMLRendererTests, WithoutCaptionTheClassIsAFreshUUID)
{
    HTMLRenderer renderer(salesTable(std::nullopt), O(3), settings);
    Lines first = renderer.render();
    Lines second = renderer.render();
    const std::regex uuid("<table class=\"table-[0-9A-F]{8}-[0-9A-F]{4}-4[0-9A-F]{3}-[89AB][0-9A-F]{3}-[0-9A-F]{12}\">");
    EXPECT_TRUE(std::regex_match(first[0], uuid)) << first[0];
    EXPECT_NE(first[0], second[0]);
    EXPECT_EQ(first[1], "<style>");
    const std::string className = first[0].substr(14, 42);
    EXPECT_EQ(first[2], "." + className + " th:nth-child(1) { text-align: left }");
    EXPECT_EQ(HTMLRenderer(salesTable(), O(3), settings).render(), HTMLRenderer(salesTable(), O(3), settings).render());
}

TEST_F(HTMLRendererTests, CaptionThatSlugsToNothing)
{
    EXPECT_EQ(HTMLRenderer(salesTable("!!!"), O(0), settings).render()[0], "<table class=\"table-\">");
    EXPECT_EQ(HTMLRenderer(salesTable(""), O(2), settings).render()[1], "<style>");
}

TEST_F(HTMLRendererTests, TablesWithoutColumnsRowsOrHeadings)
{
    struct Case {
        const char* description;
        Table table;
        std::int64_t options;
        Lines expected;
    } cases[] = {
        {"no columns: no style block even with alternating rows", makeTable({}, {{}, {}}, {}, "T"), 9,
         {"<table class=\"table-t\">", "<tbody>", "<tr>", "</tr>", "<tr>", "</tr>", "</tbody>", "</table>"}},
        {"no rows", makeTable({"A"}, {}, {}, "T"), 1,
         {"<table class=\"table-t\">", "<style>", ".table-t th:nth-child(1) { text-align: left }",
          ".table-t td:nth-child(1) { text-align: left }", "</style>", "<thead>", "<tr>", "<th>A</th>", "</tr>",
          "</thead>", "<tbody>", "</tbody>", "</table>"}},
        {"no text heading: no head", makeTable({}, textRows({{"x"}}), {Alignment::center}, "T"), 1,
         {"<table class=\"table-t\">", "<style>", ".table-t th:nth-child(1) { text-align: center }",
          ".table-t td:nth-child(1) { text-align: center }", "</style>", "<tbody>", "<tr>", "<td>x</td>", "</tr>",
          "</tbody>", "</table>"}},
        {"column without heading gives an empty header cell", makeTable({"A", std::nullopt}, {}, {}, "T"), 1,
         {"<table class=\"table-t\">", "<style>", ".table-t th:nth-child(1) { text-align: left }",
          ".table-t td:nth-child(1) { text-align: left }", ".table-t th:nth-child(2) { text-align: left }",
          ".table-t td:nth-child(2) { text-align: left }", "</style>", "<thead>", "<tr>", "<th>A</th><th></th>",
          "</tr>", "</thead>", "<tbody>", "</tbody>", "</table>"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(HTMLRenderer(c.table, O(c.options), settings).render(), c.expected);
    }
}

TEST_F(HTMLRendererTests, CellTextsAreEscapedAndMaySpanLines)
{
    Table table = makeTable({"Tom's"}, {{CellData::text("x < y")}, {CellData::text("a\n\nb")},
                                        {CellData::integer(7)}, {CellData::boolean(false)}}, {}, "T");
    Lines lines = HTMLRenderer(table, O(1), settings).render();
    Lines expected = {"<thead>", "<tr>", "<th>Tom&#039;s</th>", "</tr>", "</thead>", "<tbody>", "<tr>",
                      "<td>x &lt; y</td>", "</tr>", "<tr>", "<td>a", "b</td>", "</tr>", "<tr>", "<td>7</td>", "</tr>",
                      "<tr>", "<td>" + CellData::boolean(false).displayText() + "</td>", "</tr>", "</tbody>", "</table>"};
    EXPECT_EQ(Lines(lines.end() - long(expected.size()), lines.end()), expected);
}

} // namespace
