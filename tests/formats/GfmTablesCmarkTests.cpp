// Every pipe style the Markdown writer offers, padded or not, reads as the same table to a
// GitHub-flavoured reader: the cmark-gfm program (the Makefile installs it; the test is
// skipped where it is missing).
#include "CmarkGfm.h"
#include "TableBuilders.h"
#include "formats/NormalizeMarkdownTable.h"

#include <gtest/gtest.h>

namespace {

using cmarkgfm::Cells;

// A table with text headings over rows of text cells.
struct GfmCase {
    const char* name;
    std::vector<std::string> headings;
    std::vector<Alignment> alignments;
    Cells rows;
};

const GfmCase gfmCases[] = {
    {"headings of one character", {"a", "b"}, {}, {{"c", "d"}}},
    {"one column", {"a"}, {}, {{"c"}, {"e"}}},
    {"one column aligned right", {"a"}, {Alignment::right}, {{"c"}}},
    {"left-aligned first column", {"a", "b"}, {Alignment::left}, {{"c", "d"}}},
    {"right-aligned first column", {"a", "b"}, {Alignment::right, Alignment::center}, {{"c", "d"}}},
    {"centred first column", {"a", "b"}, {Alignment::center}, {{"c", "d"}}},
    {"wide cells", {"Name", "Qty"}, {Alignment::unspecified, Alignment::right}, {{"Apple", "3"}, {"Fig", "12"}}},
    {"a pipe in a cell", {"x", "y"}, {}, {{"a|b", "c"}}},
    {"a heading row only", {"h", "i"}, {}, {}},
};

TEST(GfmTablesCmark, EveryPipeStyleReadsAsTheSameTable)
{
    if (!cmarkgfm::installed())
        GTEST_SKIP() << "cmark-gfm is not installed";
    // All renderings in one document, each after a paragraph that names it.
    std::vector<std::string> names;
    std::vector<Cells> expected;
    std::string markdown;
    for (const GfmCase& c : gfmCases) {
        Cells rows{c.headings};
        rows.insert(rows.end(), c.rows.begin(), c.rows.end());
        for (const std::int64_t variant : {0, 1, 2, 3}) {
            for (const bool skipPadding : {false, true}) {
                const std::string name = std::string(c.name) + ", variant " + std::to_string(variant)
                    + (skipPadding ? ", unpadded" : ", padded");
                names.push_back(name);
                expected.push_back(rows);
                markdown += cmarkgfm::caseHeading(names.size())
                    + NormalizeMarkdownTable(tableOf(c.rows, Headings(c.headings.begin(), c.headings.end()), c.alignments),
                                             MarkdownTableVariant{variant}, std::nullopt, false, skipPadding).text()
                    + "\n\n";
            }
        }
    }
    const std::string html = cmarkgfm::renderedHTML(markdown);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string part = cmarkgfm::casePart(html, i + 1);
        ASSERT_FALSE(part.empty()) << names[i];
        const std::vector<Cells> tables = cmarkgfm::tablesIn(part);
        ASSERT_EQ(tables.size(), 1u) << names[i] << "\n" << part;
        EXPECT_EQ(tables.front(), expected[i]) << names[i] << "\n" << part;
    }
}

} // namespace
