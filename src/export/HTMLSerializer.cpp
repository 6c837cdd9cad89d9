#include "export/HTMLSerializer.h"

#include "export/HTMLElement.h"
#include "export/HTMLRenderer.h"
#include "export/RenderedLines.h"

std::vector<std::string> HTMLSerializer::serializeTable(const Table* table) const
{
    if (!table)
        return {};
    return HTMLRenderer(*table, renderOptions.value_or(HTMLRenderOptions::includeHead())).render();
}

std::string HTMLSerializer::serializeDocument(const Document& document, TextEncoding) const
{
    const std::optional<EditableTableRef> selected = document.selectedTable();
    return HTMLDocument(joinedLines(serializeTable(selected ? &selected->table() : nullptr))).string;
}
