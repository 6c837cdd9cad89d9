// Long tables are rendered in blocks of rows, on several threads, straight into the output.
// What comes out must be the text the parts of a renderer's builder give when put together
// whole: the body rendered in one piece and every empty line filtered out of the whole.
#include "ExportTestSupport.h"

#include "export/HTMLRenderer.h"
#include "export/HTMLTableBody.h"
#include "export/LatexRenderer.h"
#include "export/RenderedLines.h"
#include "formats/EscapedTableContents.h"
#include "formats/ParallelRowText.h"
#include "utilities/TextHelpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace {

// Cells that need escaping, that are empty, or whose line breaks (of every kind, at the start,
// at the end, several in a row, around control characters) the output must fold.
Table longTable(std::uint64_t rows)
{
    static const std::vector<std::string> pieces = {
        "a", "Zz", " ", "\t", "\n", "\r\n", "\r", "\v", "\f", "\xC2\x85", "\xE2\x80\xA8", "\xE2\x80\xA9", "\x01",
        "<", "&", "\"", "'", "\\", "{", "%", "-", "--", "~", "|", "\xC3\xA9", "\xE6\x9D\xB1", "\xF0\x9F\x98\x80"};
    std::mt19937 random(7);
    CellRows cells(rows, std::vector<CellData>(4));
    for (std::vector<CellData>& row : cells) {
        for (CellData& cell : row) {
            std::string text;
            for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n)
                text += pieces[random() % pieces.size()];
            cell = text.empty() ? CellData() : CellData::text(text);
        }
    }
    return makeTable({"Name", "\nQty\n\n", std::nullopt, "R&D"}, cells,
                     {Alignment::left, Alignment::right, Alignment::center, Alignment::unspecified},
                     "Long\n\n\x01\ntable");
}

// Long texts are compared at their first differing line: a whole diff of them would not help.
void expectSameText(const std::string& actual, const std::string& expected)
{
    const std::vector<std::string> actualLines = splitLines(actual);
    const std::vector<std::string> expectedLines = splitLines(expected);
    const auto [a, e] =
        std::mismatch(actualLines.begin(), actualLines.end(), expectedLines.begin(), expectedLines.end());
    if (a == actualLines.end() && e == expectedLines.end())
        return;
    ADD_FAILURE() << "line " << (a - actualLines.begin()) + 1 << " is "
                  << testing::PrintToString(a == actualLines.end() ? std::string("(none)") : *a) << ", expected "
                  << testing::PrintToString(e == expectedLines.end() ? std::string("(none)") : *e);
}

// Enough rows for several blocks, rendered on several threads.
constexpr std::uint64_t rowCount = 3 * ParallelRowText::blockRows + 17;

class LargeTableRenderingTests : public FreshSettings {};

TEST_F(LargeTableRenderingTests, HTMLIsTheTableOfItsBuilder)
{
    const Table table = longTable(rowCount);
    const HTMLRenderOptions options[] = {HTMLRenderOptions(15, "col\nprefix"), HTMLRenderOptions(0),
                                         HTMLRenderOptions::includeHead()};
    for (const HTMLRenderOptions& option : options) {
        SCOPED_TRACE(option.rawValue);
        const HTMLRenderer renderer(table, option, settings);
        expectSameText(renderer.renderedText(), renderer.makeBuilder().table());
    }
}

// The body as its element types write it: each cell, each row and the body filtered whole.
std::string bodyOfElements(const Table& table, const std::vector<std::optional<std::string>>& classes)
{
    const EscapedTableContents contents(table);
    std::string rows;
    for (std::uint64_t r = 1; r <= table.tableSize().rows.value; ++r) {
        std::string cells;
        for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c) {
            const std::string text = contents.escapedCellText({Index(c), Index(r)}, HTMLEscaping());
            const std::optional<std::string>& name = classes[c - 1];
            cells += name ? HTMLTable::DataCell({{"class", *name}}, text).string : HTMLTable::DataCell(text).string;
        }
        rows += HTMLTable::Row(cells).string;
    }
    return HTMLTable::Body(rows).string;
}

TEST_F(LargeTableRenderingTests, HTMLRowsAreTheirElements)
{
    const Table table = longTable(500);
    struct Case {
        HTMLRenderOptions options;
        std::vector<std::optional<std::string>> classes;
    } cases[] = {
        {HTMLRenderOptions(), {std::nullopt, std::nullopt, std::nullopt, std::nullopt}},
        {HTMLRenderOptions::useCustomColumnPrefix("col\nprefix"),
         {"col\nprefix-name", "col\nprefix-qty", "col\nprefix-", "col\nprefix-r-d"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.rawValue);
        expectSameText(HTMLTableBody{table, HTMLEscaping(), c.options, settings}.body().string,
                       bodyOfElements(table, c.classes));
    }
}

TEST_F(LargeTableRenderingTests, LatexIsTheLinesOfItsBuilder)
{
    const Table table = longTable(rowCount);
    for (const LatexRenderOptions& options : {LatexRenderOptions(), LatexRenderOptions::all}) {
        SCOPED_TRACE(options.rawValue);
        const LatexRenderer renderer(table, options);
        expectSameText(renderer.renderedText(), text::joinedLines(renderer.makeBuilder().lines()));
    }
}

} // namespace
