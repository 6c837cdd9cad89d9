#include "ExportTestSupport.h"

#include "export/LatexRenderer.h"
#include "export/LatexTableBody.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;
using O = LatexRenderOptions;

// Headings Name (left) and Qty (right); rows (Ann, 3) and (Bob, 12); caption "Stock".
Table stock(std::optional<std::string> caption = "Stock")
{
    return makeTable({"Name", "Qty"}, textRows({{"Ann", "3"}, {"Bob", "12"}}), {Alignment::left, Alignment::right},
                     std::move(caption));
}

TEST(LatexRendererTests, WorkedExampleWithAllOptions)
{
    EXPECT_EQ(LatexRenderer(stock(), O::all).renderedText(),
              "\\begin{table}[]\n"
              "\\centering\n"
              "\\caption{Stock}\n"
              "\\label{stock}\n"
              "\\begin{tabular}{|l|r|}\n"
              "\\hline\n"
              "{\\bfseries Name} & {\\bfseries Qty} \\\\ \\hline\\hline\n"
              "Ann  &   3 \\\\ \\hline\n"
              "Bob  &  12 \\\\ \\hline\n"
              "\\end{tabular}\n"
              "\\end{table}");
}

TEST(LatexRendererTests, WorkedExampleWithoutOptions)
{
    EXPECT_EQ(LatexRenderer(stock(), O()).render(),
              (Lines{"\\begin{table}[]", "\\begin{tabular}{|l|r|}", "\\hline", "Name & Qty \\\\ \\hline\\hline",
                     "Ann  &   3 \\\\ \\hline", "Bob  &  12 \\\\ \\hline", "\\end{tabular}", "\\end{table}"}));
}

TEST(LatexRendererTests, EachOptionRemovesOnlyItsOwnLine)
{
    const Lines all = LatexRenderer(stock(), O::all).render();
    struct Case {
        O option;
        std::vector<std::size_t> removed;
        bool boldStays;
    } cases[] = {
        {O::centering, {1}, true},
        {O::includeCaption, {2}, true},
        {O::includeLabel, {3}, true},
        {O::boldHeaders, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.option.rawValue);
        Lines expected;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (std::find(c.removed.begin(), c.removed.end(), i) == c.removed.end())
                expected.push_back(all[i]);
        if (!c.boldStays)
            expected[expected.size() - 5] = "Name & Qty \\\\ \\hline\\hline";
        EXPECT_EQ(LatexRenderer(stock(), O::all.subtracting(c.option)).render(), expected);
    }
}

TEST(LatexRendererTests, CaptionAndLabelLines)
{
    struct Case {
        const char* description;
        std::optional<std::string> caption;
        std::optional<std::string> captionLine;
        std::optional<std::string> labelLine;
    } cases[] = {
        {"no caption", std::nullopt, std::nullopt, "\\label{table}"},
        {"empty caption", "", std::nullopt, std::nullopt},
        {"label per character", "Sales 2024", "\\caption{Sales 2024}", "\\label{sales-----}"},
        {"label from the unescaped caption", "Q3 {Report}", "\\caption{Q3 \\{Report\\}}", "\\label{q---report-}"},
        {"backslash in the caption", "a\\b", "\\caption{a\\textbackslash{}b}", "\\label{a-b}"},
        {"percent in the caption", "50% off", "\\caption{50\\% off}", "\\label{----off}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Lines lines = LatexRenderer(stock(c.caption), O::of({O::includeCaption, O::includeLabel})).render();
        std::size_t next = 1;
        if (c.captionLine) {
            EXPECT_EQ(lines[next++], *c.captionLine);
        }
        if (c.labelLine) {
            EXPECT_EQ(lines[next++], *c.labelLine);
        }
        EXPECT_EQ(lines[next], "\\begin{tabular}{|l|r|}");
    }
}

TEST(LatexRendererTests, CellsAndHeadingsAreEscapedForLiteralText)
{
    Table table = makeTable({"R&D", "a_b"}, textRows({{"50%", "C:\\x"}, {"#1", "~^$"}}));
    EXPECT_EQ(LatexRenderer(table, O()).render(),
              (Lines{"\\begin{table}[]", "\\begin{tabular}{|l|l|}", "\\hline",
                     "R\\&D & a\\_b                                  \\\\ \\hline\\hline",
                     "50\\% & C:\\textbackslash{}x                   \\\\ \\hline",
                     "\\#1  & \\textasciitilde{}\\textasciicircum{}\\$ \\\\ \\hline", "\\end{tabular}", "\\end{table}"}));
}

// Typed as they are, these print as other glyphs under the default font encoding ("<" as an
// inverted exclamation mark, "|" as a dash, "--" as an en dash).
TEST(LatexRendererTests, SymbolsAndHyphensAreEscapedInEveryPart)
{
    Table table = makeTable({"a<b", "x|y"}, textRows({{"1--2", "c>d"}}), {}, "<c> | d--e");
    EXPECT_EQ(LatexRenderer(table, O::includeCaption).render(),
              (Lines{"\\begin{table}[]", "\\caption{\\textless{}c\\textgreater{} \\textbar{} d-{}-e}",
                     "\\begin{tabular}{|l|l|}", "\\hline",
                     "a\\textless{}b & x\\textbar{}y     \\\\ \\hline\\hline",
                     "1-{}-2        & c\\textgreater{}d \\\\ \\hline", "\\end{tabular}", "\\end{table}"}));
}

TEST(LatexRendererTests, PaddingByAlignment)
{
    struct Case {
        const char* description;
        Alignment alignment;
        std::vector<std::string> cells;
        std::string firstRow;
    } cases[] = {
        {"center width 6", Alignment::center, {"ab", "abcdef"}, "  ab   \\\\ \\hline"},
        {"center width 5", Alignment::center, {"ab", "abcde"}, " ab   \\\\ \\hline"},
        {"right", Alignment::right, {"1", "123"}, "  1 \\\\ \\hline"},
        {"left", Alignment::left, {"1", "123"}, "1   \\\\ \\hline"},
        {"unspecified like left", Alignment::unspecified, {"1", "123"}, "1   \\\\ \\hline"},
        {"minimum width for center", Alignment::center, {"a", "b"}, " a  \\\\ \\hline"},
        {"non-ASCII counted in characters", Alignment::left, {"ä", "abc"}, "ä   \\\\ \\hline"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        Table table = makeTable({}, textRows({{c.cells[0]}, {c.cells[1]}}), {c.alignment});
        EXPECT_EQ(LatexRenderer(table, O()).render()[3], c.firstRow);
    }
}

TEST(LatexRendererTests, BoldHeadingsKeepTheirSpacesInside)
{
    Table table = makeTable({"Id"}, textRows({{"1234"}}), {Alignment::right});
    EXPECT_EQ(LatexRenderer(table, O::boldHeaders).render()[3], "{\\bfseries Id  } \\\\ \\hline\\hline");
}

TEST(LatexRendererTests, ShapesOfTables)
{
    struct Case {
        const char* description;
        Table table;
        Lines expected;
    } cases[] = {
        {"no rows, no heading", makeTable({}, {}, {Alignment::left}),
         {"\\begin{table}[]", "\\begin{tabular}{|l|}", "\\hline", "\\end{tabular}", "\\end{table}"}},
        {"no heading: rows follow the rule", makeTable({}, textRows({{"x"}})),
         {"\\begin{table}[]", "\\begin{tabular}{|l|}", "\\hline", "x \\\\ \\hline", "\\end{tabular}", "\\end{table}"}},
        {"no columns", makeTable({}, {}),
         {"\\begin{table}[]", "\\begin{tabular}{}", "\\hline", "\\end{tabular}", "\\end{table}"}},
        {"line breaks split a row without empty lines", makeTable({}, textRows({{"a\n\nb"}})),
         {"\\begin{table}[]", "\\begin{tabular}{|l|}", "\\hline", "a", "b \\\\ \\hline", "\\end{tabular}",
          "\\end{table}"}},
        {"column without heading", makeTable({"A", std::nullopt}, textRows({{"x", "y"}})),
         {"\\begin{table}[]", "\\begin{tabular}{|l|l|}", "\\hline", "A &   \\\\ \\hline\\hline", "x & y \\\\ \\hline",
          "\\end{tabular}", "\\end{table}"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(LatexRenderer(c.table, O()).render(), c.expected);
    }
}

TEST(LatexTableBodyTests, WidthsAreMeasuredOnEscapedTexts)
{
    Table table = makeTable({"%"}, textRows({{"a"}}));
    LatexTableBody body(table, LatexEscaping(), false);
    EXPECT_EQ(body.columnWidths.width(Index(1)), 2);
    EXPECT_EQ(body.render(), "\\% \\\\ \\hline\\hline\na  \\\\ \\hline");
}

} // namespace
