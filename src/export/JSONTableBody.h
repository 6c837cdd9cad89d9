#pragma once

#include "export/JSONRenderOptions.h"
#include "model/Table.h"

#include <optional>
#include <string>

// The JSON text of a table, exactly as a JSON file of it is written: an array with one flat
// object per row, in row order, holding the row's non-empty cells keyed by their column
// headings (made distinct where headings repeat, so no cell is lost), each with the cell's own
// kind of value. Pretty printed when bit 0 of the options is set, compact otherwise.
struct JSONTableBody {
    Table table;
    JSONRenderOptions options;

    std::string text() const;
};

// Holds the rendered JSON text.
struct JSONExportBuilder {
    struct Content {
        std::optional<std::string> body;
        friend bool operator==(const Content&, const Content&) = default;
    };

    Content content;

    // The body, or "" without one.
    std::string text() const { return content.body.value_or(""); }

    friend bool operator==(const JSONExportBuilder&, const JSONExportBuilder&) = default;
};
