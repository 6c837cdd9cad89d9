#pragma once

#include "formats/TableFactory.h"
#include "model/Table.h"

#include <string_view>

// Reads pasted text, such as cells copied from a spreadsheet, as a table without headings: one
// row per line and one column per tab-separated field, as many columns as the longest line has.
// Lines end at every line break character (CR LF counts once); a line end at the end of the text
// ends the last row, as spreadsheets end every row they copy, and starts no other (a line that
// is empty before it is a row of empty cells; the empty text is one empty cell). Empty fields
// store nothing. Fails only when the options' control asks to stop (ImportCancelled).
class TabularImporter {
public:
    Table importTable(std::string_view text, const TableFactory& factory, const ImportOptions& options) const;
};
