#include "export/HTMLTableBody.h"

#include "export/HTMLExportDefaults.h"
#include "export/Identifiers.h"
#include "formats/EscapedTableContents.h"
#include "formats/TableRowBlocks.h"

#include <vector>

namespace {

// The attribute text of each column's data cells.
std::vector<std::string> columnAttributes(const Table& table, const HTMLRenderOptions& options,
                                          const AppSettings& settings)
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

} // namespace

HTMLTable::Body HTMLTableBody::body() const
{
    const std::vector<std::string> attributes = columnAttributes(table, options, settings);
    // Every row element ends with a line feed and holds no empty line, so the block form of
    // their concatenation is just the rows between the tags; they are written in place.
    HTMLTable::Body body;
    body.string = "<tbody>\n";
    std::string cells;
    std::string cellText;
    TableRowBlocks(table).forEachRow([&](Index, std::span<const CellRef> row) {
        cells.clear();
        for (std::size_t c = 0; c < row.size(); ++c) {
            cellText.clear();
            EscapedTableContents::appendEscapedDisplayText(cellText, row[c], escapingStrategy);
            html::appendAttributed(cells, "td", attributes[c], cellText);
        }
        html::appendBlock(body.string, "tr", cells);
    });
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
