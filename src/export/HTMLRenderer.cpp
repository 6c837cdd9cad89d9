#include "export/HTMLRenderer.h"

#include "export/HTMLEscaping.h"
#include "export/HTMLTableBody.h"
#include "export/Identifiers.h"
#include "formats/EscapedCaptioned.h"

HTMLExportBuilder HTMLRenderer::makeBuilder() const
{
    const HTMLEscaping escaping;
    HTMLExportBuilder builder;
    // The class name comes from the caption whatever the options say.
    const std::optional<std::string> caption = EscapedCaptioned(table_).escapedCaption(escaping);
    if (caption)
        builder = builder.tableID(slugged(*caption, "-"));
    if (options_.contains(RenderOptions::includeCaption()) && caption)
        builder = builder.caption(caption);
    return builder.alternatingRowStyles(options_.contains(RenderOptions::alternatingRowStyles()))
        .alignments(table_.alignments())
        .includeHead(options_.contains(RenderOptions::includeHead()))
        .tableBody(HTMLTableBody{table_, escaping, options_});
}

std::vector<std::string> HTMLRenderer::render() const
{
    // The table text holds line feeds only (the element filter turns every other break into
    // one) and no empty line.
    const std::string text = renderedText();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.emplace_back(text, start, end - start);
        start = end + 1;
    }
    lines.emplace_back(text, start);
    return lines;
}

std::string HTMLRenderer::renderedText() const
{
    return makeBuilder().table();
}
