#pragma once

#include "formats/Renderer.h"
#include "model/Table.h"

// What the export renderers share: a copy of the table as it was given (later edits of the
// document do not change what is rendered) and the options.
template <class Options>
class ExportRenderer : public Renderer {
public:
    using RenderOptions = Options;

    ExportRenderer(Table table, Options options) : table_(std::move(table)), options_(std::move(options)) {}

    const Table& table() const { return table_; }
    const Options& options() const { return options_; }

    // The lines joined by line feeds, none after the last.
    virtual std::string renderedText() const = 0;

protected:
    Table table_;
    Options options_;
};
