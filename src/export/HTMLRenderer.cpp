#include "export/HTMLRenderer.h"

#include "export/HTMLEscaping.h"
#include "export/HTMLTableBody.h"
#include "export/Identifiers.h"
#include "export/RenderedLines.h"
#include "formats/EscapedCaptioned.h"

HTMLExportBuilder HTMLRenderer::makeBuilder() const
{
    const HTMLEscaping escaping;
    HTMLExportBuilder builder(settings_);
    // The class name comes from the caption whatever the options say.
    const std::optional<std::string> caption = EscapedCaptioned(table_).escapedCaption(escaping);
    if (caption)
        builder = builder.tableID(slugged(*caption, "-"));
    if (options_.contains(RenderOptions::includeCaption()) && caption)
        builder = builder.caption(caption);
    return builder.alternatingRowStyles(options_.contains(RenderOptions::alternatingRowStyles()))
        .alignments(table_.alignments())
        .includeHead(options_.contains(RenderOptions::includeHead()))
        .tableBody(HTMLTableBody{table_, escaping, options_, settings_});
}

std::vector<std::string> HTMLRenderer::render() const
{
    // The table text holds line feeds only (the element filter turns every other break into
    // one) and no empty line.
    return splitLines(renderedText());
}

std::string HTMLRenderer::renderedText() const
{
    return makeBuilder().table();
}
