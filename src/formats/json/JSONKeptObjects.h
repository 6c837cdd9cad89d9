#pragma once

#include "formats/TextOutput.h"
#include "model/Table.h"

namespace json {

// Saving the JSON file a table was read from: writes the array as the file has it, with the
// objects of the rows the user did not change as they were read, taken from the file, and the
// objects of edited and new rows in the file's own layout (what stands before the first key,
// between a key and its value, between members and before the closing brace, as the file's first
// object with members has it; between objects, as between the file's first two), members in the
// key order of the object the row was read from, then the row's other keys in column order.
// False, with nothing written, when the table has no such source, or the file changed since it
// was read, or holds no object with members to take the layout from.
bool writeTableTextKeepingSource(const Table& table, TextOutput& out);

} // namespace json
