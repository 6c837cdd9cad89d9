#pragma once

#include "export/JSONRenderOptions.h"
#include "export/JSONTableBody.h"
#include "formats/Renderer.h"
#include "model/Table.h"

#include <string>
#include <vector>

// Renders a table as JSON text for the pasteboard: the same text a JSON file of the table gets
// with the same pretty-print choice. Keeps its own copy of the table, so later edits of the
// document do not change what it renders.
class JSONRenderer : public Renderer {
public:
    using RenderOptions = JSONRenderOptions;

    JSONRenderer(Table table, RenderOptions options) : table_(std::move(table)), options_(options) {}

    const Table& table() const { return table_; }
    const RenderOptions& options() const { return options_; }

    virtual JSONExportBuilder makeBuilder() const;
    // One element: the whole text, not split at its line breaks.
    std::vector<std::string> render() const override;
    virtual std::string renderedText() const;

private:
    Table table_;
    RenderOptions options_;
};
