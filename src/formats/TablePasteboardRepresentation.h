#pragma once

#include "model/Table.h"

// The table that the copy-row and copy-column commands take the text of one row or one column
// from.
struct TablePasteboardRepresentation {
    Table table;
};
