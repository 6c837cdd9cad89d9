#pragma once

#include "model/TableMetadata.h"

#include <string_view>

namespace json {

// The layout of a JSON document, pretty-printed (indented, one member a line)
// or compact, is the one a table keeps in its metadata, so that saving writes
// the file back in the layout it was read in.
using JSONTraits = ::JSONTraits;

// Reads the layout from the start of a whole document: after an optional
// byte-order mark and whitespace, the document must open with "[" (or "{",
// which the array reader refuses later); whitespace right after that bracket
// means pretty-printed. Throws JSONParseError when the document is empty,
// opens with anything else, or ends right after its bracket.
JSONTraits traitsFromJSON(std::string_view json);

} // namespace json
