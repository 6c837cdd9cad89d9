#include "export/LatexRenderer.h"

#include "export/Identifiers.h"
#include "export/LatexTableBody.h"
#include "export/RenderedLines.h"
#include "formats/EscapedCaptioned.h"

LatexExportBuilder LatexRenderer::partsBuilder(const LatexEscaping& escaping) const
{
    LatexExportBuilder builder;
    if (options_.contains(RenderOptions::includeCaption))
        builder.captioned(EscapedCaptioned(table_).escapedCaption(escaping));
    if (options_.contains(RenderOptions::includeLabel))
        builder.labelled(table_.caption() ? latexLabel(*table_.caption()) : "table");
    if (options_.contains(RenderOptions::centering))
        builder.centered();
    builder.aligned(table_.alignments());
    return builder;
}

LatexExportBuilder LatexRenderer::makeBuilder() const
{
    const LatexEscaping escaping;
    LatexExportBuilder builder = partsBuilder(escaping);
    builder.withBody(LatexTableBody(table_, escaping, options_.contains(RenderOptions::boldHeaders)));
    return builder;
}

std::vector<std::string> LatexRenderer::render() const
{
    // No line of the text is empty or holds a line break of its own.
    return splitLines(renderedText());
}

std::string LatexRenderer::renderedText() const
{
    TextOutput out;
    write(out);
    return std::move(out.text);
}

void LatexRenderer::write(TextOutput& out) const
{
    const LatexEscaping escaping;
    JoinedLines opening;
    for (const std::string& line : partsBuilder(escaping).openingLines())
        opening(line);
    out.text += opening.take();
    out.pieceDone();
    LatexTableBody(table_, escaping, options_.contains(RenderOptions::boldHeaders)).write(out);
    for (std::string_view line : LatexExportBuilder::closingLines)
        out.text.append("\n").append(line);
    out.pieceDone();
}
