#include "export/LatexTableBody.h"

#include "export/Latex.h"
#include "formats/AlignmentPadding.h"
#include "formats/EscapedTableContents.h"
#include "formats/TableRowBlocks.h"
#include "utilities/UnicodeText.h"

namespace {

// Appends the text with spaces up to `width` Unicode scalars, placed as `padding` says.
void appendPadded(std::string& out, std::string_view text, std::int64_t width, StringPadding padding)
{
    const std::int64_t missing = std::max<std::int64_t>(0, width - std::int64_t(unicode::scalarCount(text)));
    std::int64_t before = 0;
    if (padding == StringPadding::left)
        before = missing;
    else if (padding == StringPadding::center)
        before = missing / 2;
    out.append(std::size_t(before), ' ').append(text).append(std::size_t(missing - before), ' ');
}

} // namespace

LatexTableBody::LatexTableBody(Table table, LatexEscaping escapingStrategy, bool boldHeaders)
    : LatexTableBody(table, RenderedColumnWidths(table, escapingStrategy), escapingStrategy, boldHeaders)
{
}

std::string LatexTableBody::render() const
{
    const TableSize size = table.tableSize();
    auto width = [&](std::uint64_t column) { return columnWidths.width(Index(column)).value_or(1); };
    std::string body;
    std::string text;
    if (table.hasHeadings()) {
        const EscapedTableContents contents(table);
        for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
            if (c > 1)
                body += " & ";
            if (boldHeaders)
                body += Latex::boldOpening;
            appendPadded(body, contents.escapedHeading(Index(c), escapingStrategy), width(c), StringPadding::right);
            if (boldHeaders)
                body += Latex::boldClosing;
        }
        body.append(Latex::rowEnd).append(Latex::rule);
    }
    std::vector<StringPadding> paddings;
    for (Alignment alignment : table.alignments())
        paddings.push_back(paddingForAlignment(alignment));
    TableRowBlocks(table).forEachRow([&](Index, std::span<const CellRef> row) {
        if (!body.empty())
            body += '\n';
        for (std::size_t c = 0; c < row.size(); ++c) {
            if (c > 0)
                body += " & ";
            text.clear();
            EscapedTableContents::appendEscapedDisplayText(text, row[c], escapingStrategy);
            appendPadded(body, text, width(c + 1), paddings[c]);
        }
        body.append(Latex::rowEnd);
    });
    return body;
}
