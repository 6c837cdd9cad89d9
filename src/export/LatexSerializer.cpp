#include "export/LatexSerializer.h"

#include "export/Latex.h"
#include "export/LatexRenderer.h"

std::string LatexSerializer::serializeDocument(const Document& document, TextEncoding) const
{
    const std::optional<EditableTableRef> selected = document.selectedTable();
    std::string body;
    if (selected)
        body = LatexRenderer(selected->table(), renderOptions.value_or(LatexRenderOptions::all)).renderedText();
    return Latex::document(body);
}
