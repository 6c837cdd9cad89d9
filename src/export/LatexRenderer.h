#pragma once

#include "export/ExportRenderer.h"
#include "export/LatexEscaping.h"
#include "export/LatexExportBuilder.h"
#include "export/LatexRenderOptions.h"
#include "formats/TextOutput.h"

#include <string>
#include <vector>

// Renders a table as a LaTeX table environment: optional centring, caption and label, and a
// tabular with a rule after every row.
class LatexRenderer : public ExportRenderer<LatexRenderOptions> {
public:
    using ExportRenderer::ExportRenderer;

    // The caption is escaped for literal text; the label comes from the unescaped caption
    // ("table" without one).
    virtual LatexExportBuilder makeBuilder() const;
    std::vector<std::string> render() const override;
    std::string renderedText() const override;
    // The text of the builder's lines appended to out, handed on block by block as it grows.
    void write(TextOutput& out) const;

private:
    // The builder with everything but the body.
    LatexExportBuilder partsBuilder(const LatexEscaping& escaping) const;
};
