// Every pipe style the Markdown writer offers, padded or not, reads as the same table to a
// GitHub-flavoured reader: the cmark-gfm program (the Makefile installs it; the test is
// skipped where it is missing).
#include "TableBuilders.h"
#include "formats/NormalizeMarkdownTable.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>

namespace {

using Cells = std::vector<std::vector<std::string>>;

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

bool hasCmarkGfm()
{
    return std::system("command -v cmark-gfm > /dev/null 2>&1") == 0;
}

std::string renderedHTML(const std::string& markdown)
{
    const std::string input = testing::TempDir() + "gfm-tables-input.md";
    const std::string output = testing::TempDir() + "gfm-tables-output.html";
    std::ofstream(input, std::ios::binary) << markdown;
    EXPECT_EQ(std::system(("cmark-gfm -e table '" + input + "' > '" + output + "'").c_str()), 0);
    std::ifstream file(output, std::ios::binary);
    std::ostringstream html;
    html << file.rdbuf();
    return html.str();
}

// The rows of the tables in the HTML, each a list of cell texts; the heading row first.
std::vector<Cells> tablesIn(const std::string& html)
{
    static const std::regex tablePattern("<table>([\\s\\S]*?)</table>");
    static const std::regex rowPattern("<tr>([\\s\\S]*?)</tr>");
    static const std::regex cellPattern("<t[hd][^>]*>([\\s\\S]*?)</t[hd]>");
    std::vector<Cells> tables;
    for (std::sregex_iterator table(html.begin(), html.end(), tablePattern), end; table != end; ++table) {
        const std::string tableHTML = (*table)[1];
        Cells rows;
        for (std::sregex_iterator row(tableHTML.begin(), tableHTML.end(), rowPattern); row != end; ++row) {
            const std::string rowHTML = (*row)[1];
            std::vector<std::string> cells;
            for (std::sregex_iterator cell(rowHTML.begin(), rowHTML.end(), cellPattern); cell != end; ++cell)
                cells.push_back((*cell)[1]);
            rows.push_back(cells);
        }
        tables.push_back(rows);
    }
    return tables;
}

TEST(GfmTablesCmark, EveryPipeStyleReadsAsTheSameTable)
{
    if (!hasCmarkGfm())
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
                markdown += "Case " + std::to_string(names.size()) + "\n\n"
                    + NormalizeMarkdownTable(tableOf(c.rows, Headings(c.headings.begin(), c.headings.end()), c.alignments),
                                             MarkdownTableVariant{variant}, std::nullopt, false, skipPadding).text()
                    + "\n\n";
            }
        }
    }
    const std::string html = renderedHTML(markdown);
    for (std::size_t i = 0; i < names.size(); ++i) {
        const std::string start = "<p>Case " + std::to_string(i + 1) + "</p>";
        const std::string next = "<p>Case " + std::to_string(i + 2) + "</p>";
        const std::size_t from = html.find(start);
        ASSERT_NE(from, std::string::npos) << names[i];
        const std::string part = html.substr(from, html.find(next) == std::string::npos ? std::string::npos : html.find(next) - from);
        const std::vector<Cells> tables = tablesIn(part);
        ASSERT_EQ(tables.size(), 1u) << names[i] << "\n" << part;
        EXPECT_EQ(tables.front(), expected[i]) << names[i] << "\n" << part;
    }
}

} // namespace
