#include "export/LatexSerializer.h"

#include "export/Latex.h"
#include "export/LatexRenderer.h"

std::string LatexSerializer::serializeDocument(const Document& document, TextEncoding) const
{
    TextOutput out;
    write(document, out);
    return std::move(out.text);
}

void LatexSerializer::write(const Document& document, TextOutput& out) const
{
    out.text += Latex::documentOpening;
    if (const std::optional<EditableTableRef> selected = document.selectedTable())
        LatexRenderer(selected->table(), renderOptions.value_or(LatexRenderOptions::all)).write(out);
    out.text += Latex::documentClosing;
    out.pieceDone();
}
