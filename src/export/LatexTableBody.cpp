#include "export/LatexTableBody.h"

#include "export/Latex.h"
#include "formats/EscapedTableContents.h"
#include "formats/ParallelRowText.h"
#include "formats/TableRowBlocks.h"
#include "utilities/UnicodeText.h"

#include <algorithm>

namespace {

// Pads the text that ends `out` from `textStart` on with spaces up to `width` Unicode scalars,
// placed as `padding` says.
void padText(std::string& out, std::size_t textStart, std::int64_t width, StringPadding padding)
{
    const std::string_view text = std::string_view(out).substr(textStart);
    const std::int64_t missing = std::max<std::int64_t>(0, width - std::int64_t(unicode::scalarCount(text)));
    std::int64_t before = 0;
    if (padding == StringPadding::left)
        before = missing;
    else if (padding == StringPadding::center)
        before = missing / 2;
    if (before > 0)
        out.insert(textStart, std::size_t(before), ' ');
    out.append(std::size_t(missing - before), ' ');
}

// Folds every run of line feeds from `from` on into one: the empty lines of a row whose cells
// hold line breaks. The text before `from` and the end of the row are never line feeds.
void dropEmptyLines(std::string& text, std::size_t from)
{
    if (text.find("\n\n", from) == std::string::npos)
        return;
    const auto end = std::unique(text.begin() + std::ptrdiff_t(from), text.end(),
                                 [](char a, char b) { return a == '\n' && b == '\n'; });
    text.erase(end, text.end());
}

} // namespace

LatexTableBody::LatexTableBody(Table table, LatexEscaping escapingStrategy, bool boldHeaders)
    : LatexTableBody(table, RenderedColumnWidths(table, escapingStrategy), escapingStrategy, boldHeaders)
{
}

void LatexTableBody::appendHeaderRow(std::string& out) const
{
    const EscapedTableContents contents(table);
    for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c) {
        if (c > 1)
            out += " & ";
        if (boldHeaders)
            out += Latex::boldOpening;
        const std::size_t textStart = out.size();
        out += contents.escapedHeading(Index(c), escapingStrategy);
        padText(out, textStart, columnWidths.width(Index(c)).value_or(1), StringPadding::right);
        if (boldHeaders)
            out += Latex::boldClosing;
    }
    out.append(Latex::rowEnd).append(Latex::rule);
}

void LatexTableBody::appendRow(std::string& out, std::span<const CellRef> row,
                               const std::vector<StringPadding>& paddings) const
{
    for (std::size_t c = 0; c < row.size(); ++c) {
        if (c > 0)
            out += " & ";
        const std::size_t textStart = out.size();
        EscapedTableContents::appendEscapedDisplayText(out, row[c], escapingStrategy);
        padText(out, textStart, columnWidths.width(Index(c + 1)).value_or(1), paddings[c]);
    }
    out.append(Latex::rowEnd);
}

std::vector<StringPadding> LatexTableBody::paddings() const
{
    std::vector<StringPadding> result;
    for (Alignment alignment : table.alignments())
        result.push_back(paddingForAlignment(alignment));
    return result;
}

std::string LatexTableBody::render() const
{
    std::string body;
    if (table.hasHeadings())
        appendHeaderRow(body);
    const std::vector<StringPadding> columnPaddings = paddings();
    TableRowBlocks(table).forEachRow([&](Index, std::span<const CellRef> row) {
        if (!body.empty())
            body += '\n';
        appendRow(body, row, columnPaddings);
    });
    return body;
}

void LatexTableBody::write(TextOutput& out) const
{
    if (table.hasHeadings()) {
        const std::size_t lineStart = out.text.size();
        out.text += '\n';
        appendHeaderRow(out.text);
        dropEmptyLines(out.text, lineStart);
    }
    const std::vector<StringPadding> columnPaddings = paddings();
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        TableRowBlocks(table).forEachRow(
            [&](Index, std::span<const CellRef> row) {
                const std::size_t lineStart = text.size();
                text += '\n';
                appendRow(text, row, columnPaddings);
                dropEmptyLines(text, lineStart);
            },
            Index(first), last);
    };
    ParallelRowText::write(table.tableSize().rows.value, renderRows, out);
}
