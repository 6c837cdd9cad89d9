#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

// The encodings a text file is read in and written back in. The UTF-16 and UTF-32 forms are
// recognised by their byte-order mark only, so they are always written with one.
enum class TextEncoding {
    utf8,
    utf8WithByteOrderMark,
    utf16LittleEndian,
    utf16BigEndian,
    utf32LittleEndian,
    utf32BigEndian,
    windows1252,
};

// The usual name of the encoding, such as "UTF-16LE" or "Windows-1252".
std::string_view textEncodingName(TextEncoding encoding);

// Text that cannot be converted between UTF-8 and an encoding, and where the trouble starts.
class TextCodingError : public std::runtime_error {
public:
    TextCodingError(TextEncoding encoding, std::size_t byteOffset, const std::string& message)
        : std::runtime_error(message), encoding_(encoding), byteOffset_(byteOffset)
    {
    }
    TextEncoding encoding() const { return encoding_; }
    // The offset in the input of the conversion: the UTF-8 text when writing, the file when reading.
    std::size_t byteOffset() const { return byteOffset_; }

private:
    TextEncoding encoding_;
    std::size_t byteOffset_;
};

// The text cannot be written in the chosen encoding.
class TextEncodingError : public TextCodingError {
public:
    using TextCodingError::TextCodingError;
};

// The bytes of a UTF-8 text in the encoding, with the byte-order mark the encoding has.
// Throws TextEncodingError for invalid UTF-8 and for characters Windows-1252 has no byte for.
std::string encodeText(std::string_view utf8Text, TextEncoding encoding);

// The byte-order mark a file in the encoding starts with; empty for UTF-8 and Windows-1252.
std::string_view byteOrderMark(TextEncoding encoding);

// Encodes a text that is written piece by piece (see TextOutput) as encodeText encodes it whole:
// the byte-order mark comes once, before the first piece, and the offsets of errors count from
// the start of the whole text.
class TextEncoder {
public:
    explicit TextEncoder(TextEncoding encoding) : encoding_(encoding) {}

    // The bytes of the next piece, which ends between characters. Throws as encodeText does.
    std::string encode(std::string_view utf8Piece);

    TextEncoding encoding() const { return encoding_; }

private:
    TextEncoding encoding_;
    bool started_ = false;
    std::size_t offset_ = 0;
};

// True when UTF-8 text, written at the start of a file, could read as a byte-order mark that
// does not belong there: U+FEFF (dropped as the mark), U+0000 (after the UTF-16LE mark the two
// read as the UTF-32LE one), or characters whose Windows-1252 bytes are a mark ("\u00FF\u00FE",
// "\u00FE\u00FF", "\u00EF\u00BB\u00BF"). Writers keep such text from starting a file.
bool startsLikeByteOrderMark(std::string_view utf8Text);
