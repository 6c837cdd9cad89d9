#include "formats/MarkdownImporter.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>

// The structural cases of the GFM pipe-table examples: each opens with as many tables, and
// each table with as many columns and rows and the same alignments, as the expected structure
// says, except where this reader's rules differ from GFM's (listed below with the reason).

namespace {

const std::string casesDirectory = std::string(CONFORMANCE_DIR) + "/gfm-tables/cases/";

std::string readFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Just enough JSON for the structure files: objects, arrays and strings.
struct JSONValue {
    std::string string;
    std::vector<JSONValue> items;
    std::map<std::string, JSONValue> members;
};

class StructureParser {
public:
    explicit StructureParser(std::string text) : text_(std::move(text)) {}

    JSONValue value()
    {
        skipSpace();
        JSONValue result;
        const char c = text_.at(pos_);
        if (c == '"') {
            result.string = string();
        } else if (c == '[' || c == '{') {
            const char close = c == '[' ? ']' : '}';
            ++pos_;
            for (skipSpace(); text_.at(pos_) != close; skipSpace()) {
                if (c == '[') {
                    result.items.push_back(value());
                } else {
                    skipSpace();
                    std::string key = string();
                    skipSpace();
                    ++pos_; // ':'
                    result.members[key] = value();
                }
                skipSpace();
                if (text_.at(pos_) == ',')
                    ++pos_;
            }
            ++pos_;
        } else {
            ADD_FAILURE() << "unexpected JSON at " << pos_;
            pos_ = text_.size() - 1;
        }
        return result;
    }

private:
    void skipSpace()
    {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_])))
            ++pos_;
    }

    std::string string()
    {
        std::string result;
        for (++pos_; text_.at(pos_) != '"'; ++pos_) {
            if (text_[pos_] != '\\') {
                result += text_[pos_];
                continue;
            }
            const char escaped = text_.at(++pos_);
            const std::map<char, char> simple = {{'n', '\n'}, {'t', '\t'}, {'r', '\r'}, {'b', '\b'}, {'f', '\f'}};
            result += simple.contains(escaped) ? simple.at(escaped) : escaped;
        }
        ++pos_;
        return result;
    }

    std::string text_;
    std::size_t pos_ = 0;
};

// One table as "columns x rows: alignment alignment ...", alignments in the structure files' words.
using Summary = std::vector<std::string>;

std::string alignmentWord(Alignment alignment)
{
    switch (alignment) {
    case Alignment::left: return "left";
    case Alignment::right: return "right";
    case Alignment::center: return "center";
    case Alignment::unspecified: break;
    }
    return "none";
}

Summary expectedSummary(const std::string& caseName)
{
    const JSONValue structure = StructureParser(readFile(casesDirectory + caseName + ".structure.json")).value();
    Summary summary;
    for (const JSONValue& table : structure.members.at("tables").items) {
        std::string text = std::to_string(table.members.at("header").items.size()) + "x"
            + std::to_string(table.members.at("rows").items.size()) + ":";
        for (const JSONValue& alignment : table.members.at("align").items)
            text += " " + alignment.string;
        summary.push_back(text);
    }
    return summary;
}

Summary readSummary(const std::string& caseName)
{
    const ImportedMarkdown imported =
        MarkdownImporter().importContents(readFile(casesDirectory + caseName + ".md"), TableFactory(), ImportOptions());
    Summary summary;
    for (const MarkdownTable& table : imported.contents.tables()) {
        const TableSize size = table.tableSize();
        std::string text = std::to_string(size.columns.value) + "x" + std::to_string(size.rows.value) + ":";
        for (std::uint64_t c = 1; c <= size.columns.value; ++c)
            text += " " + alignmentWord(table.alignment(Index(c)));
        summary.push_back(text);
    }
    return summary;
}

struct ConformanceCase {
    const char* name;
    // Where the reading rules differ: why, and what this reader finds instead.
    const char* difference = nullptr;
    Summary differentSummary = {};
};

const ConformanceCase conformanceCases[] = {
    {"spec-198"},
    {"spec-199"},
    {"spec-202", "a line without a pipe ends the table here; GFM keeps it as a row up to the next blank line", {"2x1: none none"}},
    {"spec-203", "a delimiter row with fewer cells than the header row still makes a table here, missing alignments unspecified; GFM makes the lines a paragraph",
     {"2x1: none none"}},
    {"spec-204"},
    {"spec-205"},
    {"ext-001"},
    {"ext-003", "lines with pipes but no delimiter row are a table without headings here; GFM needs the delimiter row",
     {"2x1: none none", "2x2: none none", "2x0: none none", "2x1: none none", "1x0: none", "1x0: none"}},
    {"ext-004"},
    {"ext-006"},
    {"ext-007", "a delimiter row with fewer cells than the header row still makes a table here; GFM makes the lines a paragraph",
     {"3x1: none none none"}},
    {"ext-008"},
    {"ext-010"},
    {"ext-014"},
    {"ext-016"},
    {"style-001"},
    {"regr-019", "a lone pipe over \"-|\" is a table of one column without heading here; GFM takes no table without a heading cell",
     {"1x0: none"}},
};

class GfmTablesConformanceTest : public testing::TestWithParam<ConformanceCase> {};

TEST_P(GfmTablesConformanceTest, FindsTheTablesOfTheExample)
{
    const ConformanceCase& c = GetParam();
    if (c.difference) {
        SCOPED_TRACE(c.difference);
        EXPECT_NE(readSummary(c.name), expectedSummary(c.name));
        EXPECT_EQ(readSummary(c.name), c.differentSummary);
    } else {
        EXPECT_EQ(readSummary(c.name), expectedSummary(c.name));
    }
}

INSTANTIATE_TEST_SUITE_P(StructuralCases, GfmTablesConformanceTest, testing::ValuesIn(conformanceCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
