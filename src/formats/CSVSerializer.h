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
    // The same, but the rows the user did not change are written as they were read, where the
    // table was read from delimited text with the same delimiter that is still on disk as it was.
    void writeKeepingSource(const Table* table, char delimiter, LineEnds lineEnds, TextOutput& out) const;
};
