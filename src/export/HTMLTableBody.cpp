#include "export/HTMLTableBody.h"

#include "export/EmptyLineFilter.h"
#include "export/HTMLExportDefaults.h"
#include "export/Identifiers.h"
#include "formats/EscapedTableContents.h"
#include "formats/TableRowBlocks.h"

std::vector<std::string> HTMLTableBody::columnAttributes() const
{
    const std::uint64_t columns = table.tableSize().columns.value;
    std::vector<std::string> attributes(columns);
    if (!options.contains(HTMLRenderOptions::useCustomColumnPrefix()))
        return attributes;
    const std::string prefix = options.customColumnPrefix.empty() ? cellPrefixOverride(settings) : options.customColumnPrefix;
    for (std::uint64_t c = 1; c <= columns; ++c) {
        std::string className = prefix + "-" + slugged(table.heading(Index(c)).string(), "-");
        attributes[c - 1] = html::attributeText({{"class", std::move(className)}});
    }
    return attributes;
}

namespace {

// A data cell as html::appendAttributed writes it, its text escaped straight into out. Only a
// text with a line break is copied, for the filter to write it again without its empty lines.
void appendDataCell(std::string& out, std::string_view attributes, const CellRef& cell, const Escaping& escaping)
{
    if (!hasNoLineBreak(attributes)) {
        std::string text;
        EscapedTableContents::appendEscapedDisplayText(text, cell, escaping);
        html::appendAttributed(out, "td", attributes, text);
        return;
    }
    out.append("<td").append(attributes).append(">");
    const std::size_t textStart = out.size();
    EscapedTableContents::appendEscapedDisplayText(out, cell, escaping);
    if (!hasNoLineBreak(std::string_view(out).substr(textStart))) {
        const std::string text = out.substr(textStart);
        out.resize(textStart);
        appendRemovingEmptyLines(out, text);
    }
    out.append("</td>");
}

} // namespace

void HTMLTableBody::appendRows(std::uint64_t first, std::uint64_t last, const std::vector<std::string>& attributes,
                               std::string& out) const
{
    // A row's cells hold no empty line and neither start nor end with a line break, so the
    // block form of the row needs no filtering of its own.
    TableRowBlocks(table).forEachRow(
        [&](Index, std::span<const CellRef> row) {
            out.append("<tr>\n");
            for (std::size_t c = 0; c < row.size(); ++c)
                appendDataCell(out, attributes[c], row[c], escapingStrategy);
            if (!row.empty())
                out += '\n';
            out.append("</tr>\n");
        },
        Index(first), last);
}

HTMLTable::Body HTMLTableBody::body() const
{
    // Every row element ends with a line feed and holds no empty line, so the block form of
    // their concatenation is just the rows between the tags; they are written in place.
    HTMLTable::Body body;
    body.string = "<tbody>\n";
    appendRows(1, table.tableSize().rows.value, columnAttributes(), body.string);
    body.string += "</tbody>\n";
    return body;
}

std::string HTMLTableBody::headerCells() const
{
    const EscapedTableContents contents(table);
    HTMLStringBuilder cells;
    for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c)
        cells.add(HTMLTable::HeaderCell(contents.escapedHeading(Index(c), escapingStrategy)));
    return cells.take();
}
