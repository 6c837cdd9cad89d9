#pragma once

#include "formats/TableFactory.h"

class ImportProgress;

#include <optional>
#include <string_view>
#include <vector>

namespace json {

// Reads a long array of flat objects on several threads: the document is cut into parts
// where an object seems to start (a "}", a comma and a "{" with only whitespace between),
// each part is read into columns of its own, and the parts' columns are joined in order,
// sharing their storage. The result is the one JSONColumnsCollector gives for the whole array.
//
// A cut can fall inside a string that merely looks like an object boundary. The part before
// it, read from a true boundary, then fails to end exactly there, and that is how every cut
// is checked: the first part starts at the document's start, so each part that ends on the
// next cut proves that cut true. Where any part fails or misses its end, collect gives none
// and the caller reads the document in one pass, which also names the first fault exactly.
//
// Each part tells the progress how far it has come once per block of objects, where a stop
// request ends the reading (ImportCancelled, once every part has stopped).
class JSONParallelCollector {
public:
    // None for a document too short to gain from threads, or whose parts do not line up or
    // hold a fault. With checkUtf8, each thread also checks that its bytes are valid UTF-8
    // (the whole document's, also those after the array), and any that are not give none: so a
    // file's bytes need no pass of their own before they are known to be UTF-8 text.
    // partSize: the least length of a part; below it a part costs more in starting a thread
    // and joining columns than it saves.
    static std::optional<std::vector<BuiltColumn>> collect(std::string_view document, ImportProgress& progress,
                                                           bool checkUtf8 = false,
                                                           std::size_t partSize = std::size_t(4) << 20);
};

} // namespace json
