#include "export/HTMLRenderer.h"

#include "export/HTMLEscaping.h"
#include "export/Identifiers.h"
#include "export/RenderedLines.h"
#include "formats/EscapedCaptioned.h"

HTMLExportBuilder HTMLRenderer::partsBuilder(const HTMLEscaping& escaping) const
{
    HTMLExportBuilder builder(settings_);
    // The class name comes from the caption whatever the options say.
    const std::optional<std::string> caption = EscapedCaptioned(table_).escapedCaption(escaping);
    if (caption)
        builder = builder.tableID(slugged(*caption, "-"));
    if (options_.contains(RenderOptions::includeCaption()) && caption)
        builder = builder.caption(caption);
    return builder.alternatingRowStyles(options_.contains(RenderOptions::alternatingRowStyles()))
        .alignments(table_.alignments())
        .includeHead(options_.contains(RenderOptions::includeHead()));
}

HTMLTableBody HTMLRenderer::tableBody(const HTMLEscaping& escaping) const
{
    return HTMLTableBody{table_, escaping, options_, settings_};
}

HTMLExportBuilder HTMLRenderer::makeBuilder() const
{
    const HTMLEscaping escaping;
    return partsBuilder(escaping).tableBody(tableBody(escaping));
}

std::vector<std::string> HTMLRenderer::render() const
{
    // The table text holds line feeds only (the element filter turns every other break into
    // one) and no empty line.
    return splitLines(renderedText());
}

std::string HTMLRenderer::renderedText() const
{
    TextOutput out;
    write(out);
    return std::move(out.text);
}

void HTMLRenderer::write(TextOutput& out) const
{
    const HTMLEscaping escaping;
    const HTMLTableBody body = tableBody(escaping);
    partsBuilder(escaping).tableHead(body).writeTable(out, body);
}
