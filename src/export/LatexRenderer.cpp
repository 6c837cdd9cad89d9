#include "export/LatexRenderer.h"

#include "export/Identifiers.h"
#include "export/LatexEscaping.h"
#include "export/LatexTableBody.h"
#include "formats/EscapedCaptioned.h"
#include "utilities/TextHelpers.h"

LatexExportBuilder LatexRenderer::makeBuilder() const
{
    const LatexEscaping escaping;
    LatexExportBuilder builder;
    if (options_.contains(RenderOptions::includeCaption))
        builder.captioned(EscapedCaptioned(table_).escapedCaption(escaping));
    if (options_.contains(RenderOptions::includeLabel))
        builder.labelled(table_.caption() ? latexLabel(*table_.caption()) : "table");
    if (options_.contains(RenderOptions::centering))
        builder.centered();
    builder.aligned(table_.alignments());
    builder.withBody(LatexTableBody(table_, escaping, options_.contains(RenderOptions::boldHeaders)));
    return builder;
}

std::vector<std::string> LatexRenderer::render() const
{
    return makeBuilder().lines();
}

std::string LatexRenderer::renderedText() const
{
    return text::joinedLines(render());
}
