#pragma once

#include "files/FileStatus.h"
#include "formats/LineEnds.h"
#include "formats/TextEncoding.h"
#include "model/Document.h"

#include <cstdint>
#include <optional>

// A file read as a document, with what writing it back the same way needs: the encoding, the
// delimiter (',' for anything but delimited text) and the line ends the file had.
struct ImportedDocument {
    Document document;
    TextEncoding encoding = TextEncoding::utf8;
    char csvDelimiterCharacter = ',';
    LineEnds lineEnds;
    // The ContentsDigest of the file's bytes as they were read, taken while they passed: none for
    // bytes that came from no file, or a file that changed while it was read.
    std::optional<std::uint64_t> contentsHash;
    // The file the bytes were read from, as it was when it was opened for the read (before its
    // first byte was read): none for bytes that came from no file.
    std::optional<FileStatus> fileRead;
};
