#pragma once

#include "files/FileBuffer.h"
#include "formats/TableFactory.h"

class ImportProgress;

#include <optional>
#include <string_view>
#include <vector>

// Reads long delimited text on several threads: the text is cut after line feeds that stand
// outside quotes (an even number of double quotes before them), each part is read into columns
// of its own, and the parts' columns are joined in order, sharing their storage. The columns are
// the ones one pass gives: the heading line's fields head them, and records with more fields add
// columns headed by the empty text.
//
// Every part must read to its end without a fault: the first starts at the heading line, so a
// part that does proves that the next one starts at a record, and a cut inside a quoted field
// fails the part before it. Each part hands the file's pages back behind it as it goes, so the
// whole file and the whole table are not held at once, and tells the progress how far it has
// come once per block of records, where a stop request ends the reading (ImportCancelled, once
// every part has stopped).
class CSVParallelCollector {
public:
    // `text`: the heading line and the records after it, lying in `file`. None for text too short
    // to gain from threads, and for text with a fault or a cut that does not line up; then
    // `handedBack` tells whether pages of the file were handed back (and must be read again).
    static std::optional<std::vector<BuiltColumn>> collect(std::string_view text, char delimiter, FileBuffer& file,
                                                           ImportProgress& progress, bool& handedBack,
                                                           std::size_t partLength = partSize);

    // The least length of a part: below it a part costs more in starting a thread and joining
    // columns than it saves.
    static constexpr std::size_t partSize = std::size_t(8) << 20;
};
