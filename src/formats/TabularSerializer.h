#pragma once

#include "model/Table.h"

#include <string>

// Writes a table as tab-separated text for the pasteboard: a heading line only when some column
// has a heading, then one line per row, the cells' display texts joined with tabs and the lines
// with line feeds (none after the last). Nothing is quoted: spreadsheets paste such text as it is.
class TabularSerializer {
public:
    // The empty text for no table.
    std::string serialize(const Table* table) const;
};
