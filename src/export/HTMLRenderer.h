#pragma once

#include "export/HTMLExportBuilder.h"
#include "export/HTMLRenderOptions.h"
#include "formats/Renderer.h"
#include "model/Table.h"

#include <string>
#include <vector>

// Renders a table as one HTML table element (for the pasteboard, and inside the page of an
// HTML file). A table without caption gets a fresh random class name on every rendering.
class HTMLRenderer : public Renderer {
public:
    using RenderOptions = HTMLRenderOptions;

    HTMLRenderer(Table table, RenderOptions options) : table_(std::move(table)), options_(std::move(options)) {}

    const Table& table() const { return table_; }
    const RenderOptions& options() const { return options_; }

    // A builder filled from the table and options; the settings are read anew.
    virtual HTMLExportBuilder makeBuilder() const;
    // The lines of the table text, without line feeds.
    std::vector<std::string> render() const override;
    // The table text: the lines joined by line feeds, none after "</table>".
    virtual std::string renderedText() const;

private:
    Table table_;
    RenderOptions options_;
};
