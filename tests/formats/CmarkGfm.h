#pragma once

// Reading Markdown as GitHub-flavoured readers do: the cmark-gfm program with its table extension
// (the Makefile installs it; tests skip where it is missing). HTML in the text is passed through
// as it stands, so that a cell's text can be compared with the markup it holds.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include <unistd.h>
#include <vector>

namespace cmarkgfm {

using Cells = std::vector<std::vector<std::string>>;

inline bool installed()
{
    return std::system("command -v cmark-gfm > /dev/null 2>&1") == 0;
}

inline std::string renderedHTML(const std::string& markdown)
{
    // Named after the process: the test program's shards run side by side.
    const std::string own = std::to_string(::getpid());
    const std::string input = testing::TempDir() + "cmark-gfm-input-" + own + ".md";
    const std::string output = testing::TempDir() + "cmark-gfm-output-" + own + ".html";
    std::ofstream(input, std::ios::binary) << markdown;
    EXPECT_EQ(std::system(("cmark-gfm --unsafe -e table '" + input + "' > '" + output + "'").c_str()), 0);
    std::ifstream file(output, std::ios::binary);
    std::ostringstream html;
    html << file.rdbuf();
    std::remove(input.c_str());
    std::remove(output.c_str());
    return html.str();
}

// The HTML of a cell as text: the entities cmark-gfm writes for "<", ">", "&" and '"' turned back.
inline std::string cellText(const std::string& html)
{
    static const std::pair<std::string, std::string> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&amp;", "&"}};
    std::string text;
    for (std::size_t i = 0; i < html.size();) {
        bool replaced = false;
        for (const auto& [entity, character] : entities) {
            if (html.compare(i, entity.size(), entity) == 0) {
                text += character;
                i += entity.size();
                replaced = true;
                break;
            }
        }
        if (!replaced)
            text += html[i++];
    }
    return text;
}

// The rows of the tables in the HTML, each a list of cell HTML; the heading row first.
inline std::vector<Cells> tablesIn(const std::string& html)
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

// The part of the HTML of many documents rendered as one, each after a paragraph "Case n": that
// of case `number` (from 1).
inline std::string casePart(const std::string& html, std::size_t number)
{
    const std::string start = "<p>Case " + std::to_string(number) + "</p>";
    const std::string next = "<p>Case " + std::to_string(number + 1) + "</p>";
    const std::size_t from = html.find(start);
    if (from == std::string::npos)
        return {};
    const std::size_t to = html.find(next, from);
    return html.substr(from, to == std::string::npos ? std::string::npos : to - from);
}

inline std::string caseHeading(std::size_t number)
{
    return "Case " + std::to_string(number) + "\n\n";
}

} // namespace cmarkgfm
