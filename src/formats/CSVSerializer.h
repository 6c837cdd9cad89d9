#pragma once

#include "formats/LineEnds.h"
#include "formats/TextOutput.h"
#include "model/Table.h"

#include <string>
#include <vector>

// Writes a document's table as delimited text for saving or exporting: the lines of a
// CSVRenderer, which the caller joins with line feeds.
class CSVSerializer {
public:
    // No lines for no table.
    std::vector<std::string> serialize(const Table* table, char delimiter) const;
    // The lines joined with the line end, with one after the last when the line ends say so,
    // appended to out a block of rows at a time; nothing for no table.
    void write(const Table* table, char delimiter, LineEnds lineEnds, TextOutput& out) const;
};
