#include "export/Latex.h"
#include "export/LatexExportBuilder.h"

#include <gtest/gtest.h>

namespace {

using Lines = std::vector<std::string>;

TEST(LatexExportBuilderTests, ColumnSpecification)
{
    struct Case {
        std::vector<Alignment> alignments;
        std::optional<std::string> expected;
    } cases[] = {
        {{Alignment::left, Alignment::center, Alignment::right}, "|l|c|r|"},
        {{Alignment::unspecified}, "|l|"},
        {{}, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LatexExportBuilder().aligned(c.alignments).alignments, c.expected);
}

TEST(LatexExportBuilderTests, CaptionAndLabelOnlyForNonEmptyTexts)
{
    EXPECT_EQ(LatexExportBuilder().captioned("Stock").caption, "\\caption{Stock}");
    EXPECT_EQ(LatexExportBuilder().captioned("").caption, std::nullopt);
    EXPECT_EQ(LatexExportBuilder().captioned(std::nullopt).caption, std::nullopt);
    EXPECT_EQ(LatexExportBuilder().labelled("stock").label, "\\label{stock}");
    EXPECT_EQ(LatexExportBuilder().labelled("").label, std::nullopt);
    EXPECT_EQ(LatexExportBuilder().withBodyText("").body, std::nullopt);
}

TEST(LatexExportBuilderTests, AssemblyDropsAbsentPartsAndEmptyLines)
{
    EXPECT_EQ(LatexExportBuilder().lines(),
              (Lines{"\\begin{table}[]", "\\begin{tabular}{}", "\\hline", "\\end{tabular}", "\\end{table}"}));

    LatexExportBuilder full;
    full.centered().captioned("A\n\nB").labelled("a--b").aligned({Alignment::left}).withBodyText("x \\\\ \\hline\n\ny");
    EXPECT_EQ(full.lines(), (Lines{"\\begin{table}[]", "\\centering", "\\caption{A", "B}", "\\label{a--b}",
                                   "\\begin{tabular}{|l|}", "\\hline", "x \\\\ \\hline", "y", "\\end{tabular}",
                                   "\\end{table}"}));
}

TEST(LatexExportBuilderTests, EqualityComparesAllFields)
{
    EXPECT_EQ(LatexExportBuilder().centered(), LatexExportBuilder().centered());
    EXPECT_NE(LatexExportBuilder().centered(), LatexExportBuilder());
    EXPECT_NE(LatexExportBuilder().withBodyText("a"), LatexExportBuilder());
}

TEST(LatexTests, DocumentAndClass)
{
    EXPECT_EQ(Latex::document("x\ny"), "\\documentclass{article}\n\\begin{document}\nx\ny\n\\end{document}");
    EXPECT_EQ(Latex::document(""), "\\documentclass{article}\n\\begin{document}\n\n\\end{document}");
    EXPECT_EQ(Latex::documentClass("article"), Latex::DocumentClass::article);
    EXPECT_EQ(Latex::documentClass("book"), std::nullopt);
    EXPECT_EQ(Latex::rawValue(Latex::DocumentClass::article), "article");
}

} // namespace
