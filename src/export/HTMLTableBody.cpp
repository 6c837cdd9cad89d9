#include "export/HTMLTableBody.h"

#include "export/HTMLExportDefaults.h"
#include "export/Identifiers.h"
#include "formats/EscapedTableContents.h"

#include <vector>

namespace {

// The attribute text of each column's data cells.
std::vector<std::string> columnAttributes(const Table& table, const HTMLRenderOptions& options)
{
    const std::uint64_t columns = table.tableSize().columns.value;
    std::vector<std::string> attributes(columns);
    if (!options.contains(HTMLRenderOptions::useCustomColumnPrefix()))
        return attributes;
    const std::string prefix = options.customColumnPrefix.empty() ? cellPrefixOverride() : options.customColumnPrefix;
    for (std::uint64_t c = 1; c <= columns; ++c) {
        std::string className = prefix + "-" + slugged(table.heading(Index(c)).string(), "-");
        attributes[c - 1] = html::attributeText({{"class", std::move(className)}});
    }
    return attributes;
}

} // namespace

HTMLTable::Body HTMLTableBody::body() const
{
    const TableSize size = table.tableSize();
    const std::vector<std::string> attributes = columnAttributes(table, options);
    std::string rows;
    std::string cells;
    std::string cellText;
    for (std::uint64_t r = 1; r <= size.rows.value; ++r) {
        cells.clear();
        for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
            cellText.clear();
            if (auto cell = table.storedCell(Index(c), Index(r)))
                EscapedTableContents::appendEscapedDisplayText(cellText, *cell, escapingStrategy);
            html::appendAttributed(cells, "td", attributes[c - 1], cellText);
        }
        html::appendBlock(rows, "tr", cells);
    }
    return HTMLTable::Body(rows);
}

std::string HTMLTableBody::headerCells() const
{
    const EscapedTableContents contents(table);
    HTMLStringBuilder cells;
    for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c)
        cells.add(HTMLTable::HeaderCell(contents.escapedHeading(Index(c), escapingStrategy)));
    return cells.take();
}
