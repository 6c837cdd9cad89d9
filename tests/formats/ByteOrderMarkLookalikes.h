#pragma once

#include "formats/TextEncoding.h"

#include <string>
#include <vector>

// Texts that, written at the start of a file, could read as a byte-order mark that does not
// belong there, each with the encodings of a file that must still read back as written.
struct ByteOrderMarkLookalike {
    std::string text;
    std::vector<TextEncoding> encodings;
};

inline std::vector<ByteOrderMarkLookalike> byteOrderMarkLookalikes()
{
    const TextEncoding windows1252 = TextEncoding::windows1252, utf8 = TextEncoding::utf8;
    const TextEncoding utf16 = TextEncoding::utf16LittleEndian;
    return {
        // Characters whose Windows-1252 bytes are a mark; the one of UTF-8 followed by a
        // character whose byte is not UTF-8 there, else the whole file reads as UTF-8.
        {"\xC3\xBF\xC3\xBE" "a", {windows1252, utf8, utf16}},
        {"\xC3\xBE\xC3\xBF", {windows1252, utf8, utf16}},
        {"\xC3\xAF\xC2\xBB\xC2\xBF\xC3\xA9", {windows1252, utf8, utf16}},
        {std::string("\0\0\xC3\xBE\xC3\xBF", 6), {windows1252, utf8, utf16}},
        // U+FEFF itself (no Windows-1252 byte), and U+0000, after the UTF-16LE mark the UTF-32LE one.
        {"\xEF\xBB\xBF" "c", {utf8, utf16}},
        {std::string("\0d", 2), {utf8, utf16}},
    };
}
