#pragma once

#include "export/ExportRenderer.h"
#include "export/HTMLExportBuilder.h"
#include "export/HTMLRenderOptions.h"
#include "export/HTMLTableBody.h"
#include "settings/AppSettings.h"

#include <string>
#include <vector>

// Renders a table as one HTML table element (for the pasteboard, and inside the page of an
// HTML file). A table without caption gets a fresh random class name on every rendering.
class HTMLRenderer : public ExportRenderer<HTMLRenderOptions> {
public:
    // The row backgrounds and the stored column prefix come from `settings`.
    HTMLRenderer(Table table, HTMLRenderOptions options, AppSettings settings)
        : ExportRenderer(std::move(table), std::move(options)), settings_(std::move(settings))
    {
    }

    // A builder filled from the table and options; the settings are read anew.
    virtual HTMLExportBuilder makeBuilder() const;
    // The lines of the table text, without line feeds.
    std::vector<std::string> render() const override;
    std::string renderedText() const override;
    // The table text appended to out, handed on block by block as it grows.
    void write(TextOutput& out) const;

private:
    // The builder with everything but the body and head.
    HTMLExportBuilder partsBuilder(const HTMLEscaping& escaping) const;
    HTMLTableBody tableBody(const HTMLEscaping& escaping) const;

    AppSettings settings_;
};
