#pragma once

#include "formats/LineEnds.h"

#include <string_view>

namespace json {

// The line ends of a JSON text (after its byte-order mark): the first line end in the white space
// after the opening bracket, where a pretty-printed text has one, else in the white space after
// the closing bracket, where a compact text can have one; LF when neither has any. Only the two
// ends are looked at, so a long compact text costs nothing here.
LineEnds jsonTextLineEnds(std::string_view text);

} // namespace json
