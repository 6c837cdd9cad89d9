#pragma once

#include "formats/ImportOptions.h"
#include "formats/LineEnds.h"
#include "formats/TableFactory.h"
#include "formats/TextEncoding.h"
#include "model/Table.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

class OpenedFile;

// A delimited-text file read as a table, with what saving needs to write it back the same way.
struct ImportedCSV {
    Table table;
    // The encoding the file's text was read in.
    TextEncoding encoding = TextEncoding::utf8;
    // ',', ';' or '\t'.
    char delimiterCharacter = ',';
    // The line ends of the text outside quoted fields.
    LineEnds lineEnds;
    // The ContentsDigest of the file's bytes as they were read: none for bytes that came from no
    // file, or a file that changed while it was read.
    std::optional<std::uint64_t> digest;
};

// Delimited text read as a table, with the delimiter it was read with.
struct ParsedCSV {
    Table table;
    char delimiterCharacter = ',';
};

// Reads comma-, semicolon- or tab-separated text as a table. The first line that is not blank
// decides the delimiter and gives the column headings (an empty field an empty text heading);
// blank lines before it are skipped. Every later record gives a row of text cells in which empty
// fields store nothing. A record longer than the heading line adds columns with empty text
// headings, so that no field is lost; a shorter one leaves the rest of its row empty; a blank
// line between records is a row without cells.
class CSVImporter {
public:
    // The file's bytes, decoded as importBytes decodes them. Valid UTF-8 is read where it lies and
    // its memory handed back as the reading goes on, so a large file and its table are never held
    // whole at once. Throws FileReadError, TextDecodingError, CSVParseError and ImportCancelled; a
    // failed import leaves nothing behind.
    ImportedCSV importFile(const std::filesystem::path& path, const TableFactory& factory,
                           const ImportOptions& options) const;
    // The same for the file opened, read from its start.
    ImportedCSV importFile(const OpenedFile& file, const TableFactory& factory, const ImportOptions& options) const;
    // The file's bytes, decoded by their byte-order mark, else as UTF-8, else as Windows-1252.
    // Throws TextDecodingError, CSVParseError and ImportCancelled.
    ImportedCSV importBytes(std::string bytes, const TableFactory& factory, const ImportOptions& options) const;
    // Throws CSVParseError (its message names the offending character, its line and its field)
    // on broken quoting, and ImportCancelled.
    ParsedCSV parse(std::string_view text, const TableFactory& factory, const ImportOptions& options) const;
};
