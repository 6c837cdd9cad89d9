#pragma once

#include "export/ExportRenderer.h"
#include "export/LatexExportBuilder.h"
#include "export/LatexRenderOptions.h"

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
};
