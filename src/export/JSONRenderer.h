#pragma once

#include "export/ExportRenderer.h"
#include "export/JSONRenderOptions.h"
#include "export/JSONTableBody.h"

#include <string>
#include <vector>

// Renders a table as JSON text for the pasteboard: the same text a JSON file of the table gets
// with the same pretty-print choice.
class JSONRenderer : public ExportRenderer<JSONRenderOptions> {
public:
    using ExportRenderer::ExportRenderer;

    virtual JSONExportBuilder makeBuilder() const;
    // One element: the whole text, not split at its line breaks.
    std::vector<std::string> render() const override;
    std::string renderedText() const override;
};
