#pragma once

#include "model/Table.h"

#include <string>
#include <vector>

// Writes a document's table as delimited text for saving or exporting: the lines of a
// CSVRenderer, which the caller joins with line feeds.
class CSVSerializer {
public:
    // No lines for no table.
    std::vector<std::string> serialize(const Table* table, char delimiter) const;
};
