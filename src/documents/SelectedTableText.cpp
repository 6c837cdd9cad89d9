#include "documents/SelectedTableText.h"

#include "export/HTMLRenderer.h"
#include "export/LatexRenderer.h"

std::string selectedTableText(const DocumentState& state, const SerializerRenderOptions& renderOptions,
                              const AppSettings& settings)
{
    const HTMLRenderOptions* html = renderOptions.htmlOptions();
    const LatexRenderOptions* latex = renderOptions.latexOptions();
    if (!html && !latex)
        throw SerializerRenderOptions::Error::typeMismatch();
    const auto table = state.selectedTable();
    if (!table)
        return {};
    if (html)
        return HTMLRenderer(table->table(), *html, settings).renderedText();
    return LatexRenderer(table->table(), *latex).renderedText();
}
