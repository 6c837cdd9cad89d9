#pragma once

#include "formats/LineEnds.h"
#include "formats/TextEncoding.h"
#include "model/Document.h"

// A file read as a document, with what writing it back the same way needs: the encoding, the
// delimiter (',' for anything but delimited text) and the line ends the file had.
struct ImportedDocument {
    Document document;
    TextEncoding encoding = TextEncoding::utf8;
    char csvDelimiterCharacter = ',';
    LineEnds lineEnds;
};
