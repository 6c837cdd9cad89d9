#pragma once

#include "formats/ImportOptions.h"
#include "formats/LineEnds.h"
#include "formats/TableFactory.h"
#include "formats/TextEncoding.h"
#include "formats/json/JSONTraits.h"
#include "model/Table.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class OpenedFile;

namespace json {

// A JSON text read as a table, with the layout it was read in.
struct ParsedJSON {
    Table table;
    JSONTraits traits;
};

// A JSON file read as a table, with what saving needs to write it back the same way.
struct ImportedJSON {
    Table table;
    JSONTraits traits;
    // The encoding the file's text was read in.
    TextEncoding encoding = TextEncoding::utf8;
    // The line ends of the text's layout.
    LineEnds lineEnds;
    // The ContentsDigest of the file's bytes as they were read: none for bytes that came from no
    // file, or a file that changed while it was read.
    std::optional<std::uint64_t> digest;
};

// Reads a JSON array of flat objects as a table: one row per object, one column per distinct
// key in the order the keys first appear, headed by the key (see JSONColumnsCollector). The
// table's metadata is a JSONTableMetadata that infers new row values and new column headings
// and keeps the text's layout, so saving writes the file pretty-printed or compact as it was.
//
// An array without objects, such as "[]" (what a table without rows is saved as), gives a
// table without columns or rows, so that every saved file opens again. So does an array of
// objects that all have no members.
class JSONImporter {
public:
    // Throws FileReadError, TextDecodingError, JSONParseError and ImportCancelled.
    ImportedJSON importFile(const std::filesystem::path& path, const TableFactory& factory,
                            const ImportOptions& options) const;
    // The same for the file opened, read from its start.
    ImportedJSON importFile(const OpenedFile& file, const TableFactory& factory, const ImportOptions& options) const;
    // The file's bytes, decoded by their byte-order mark, else as UTF-8, else as Windows-1252.
    // Throws TextDecodingError, JSONParseError and ImportCancelled.
    ImportedJSON importBytes(std::string bytes, const TableFactory& factory, const ImportOptions& options) const;
    // Throws JSONParseError, which names the line and column of the first fault, for a text
    // that is not an array of flat objects, and ImportCancelled. Text after the closing "]" is
    // not read.
    ParsedJSON importTable(std::string_view text, const TableFactory& factory, const ImportOptions& options) const;
};

} // namespace json
