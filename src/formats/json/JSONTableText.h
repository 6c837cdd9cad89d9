#pragma once

#include "formats/LineEnds.h"
#include "formats/TextOutput.h"
#include "formats/json/JSONScalar.h"
#include "formats/json/JSONTraits.h"
#include "model/Table.h"

#include <optional>
#include <string>

namespace json {

// The JSON text of a table: an array with one flat object per row, in row order, rows without
// any cell included as empty objects. Each object holds the row's non-empty cells in column
// order, keyed as columnKeys gives (so no two cells of a row share a key), each with its own
// kind of value: text as a string, boolean, integer and double as such, null as null. Texts
// are written as JSON strings, escaped where JSON requires. Pretty-printed or compact as the
// traits say; a table without rows gives the empty array. The lines of a pretty-printed text
// end with the line end of `lineEnds`, and so does the text when they say it ends with one.
// The member a cell is written as: none for an empty cell.
std::optional<JSONScalarView> scalarOf(const CellRef& cell);

std::string tableText(const Table& table, JSONTraits traits, LineEnds lineEnds = {});
// The same text, appended to out a block of rows at a time (rendered on several threads), so
// it can be written to a file as it grows.
void writeTableText(const Table& table, JSONTraits traits, TextOutput& out, LineEnds lineEnds = {});

} // namespace json
