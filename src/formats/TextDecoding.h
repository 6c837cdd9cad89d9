#pragma once

#include "formats/TextEncoding.h"

#include <string>

// A file's text as UTF-8, with the encoding it was read in so that it can be written back the same way.
struct DecodedText {
    std::string text;
    TextEncoding encoding = TextEncoding::utf8;
};

// The bytes are not text in the encoding their byte-order mark names.
class TextDecodingError : public TextCodingError {
public:
    using TextCodingError::TextCodingError;
};

// Reads the bytes of a text file: a byte-order mark (UTF-8, UTF-16 or UTF-32, either byte order)
// decides the encoding; without one, valid UTF-8 is UTF-8 and anything else is Windows-1252.
// The byte-order mark is not part of the text. Throws TextDecodingError when the bytes do not
// follow the encoding their mark names.
DecodedText decodeText(std::string bytes);
