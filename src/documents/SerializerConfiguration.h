#pragma once

#include "formats/LineEnds.h"
#include "formats/TextEncoding.h"

// What a write is given besides the document: the encoding, the delimiter of delimited text and
// the line ends of the file last read, so that a file saved unchanged keeps its bytes. A new
// document writes UTF-8 with commas and line feeds, without a line end after the last line.
struct SerializerConfiguration {
    TextEncoding encoding = TextEncoding::utf8;
    char csvDelimiterCharacter = ',';
    LineEnds lineEnds;
};
