#pragma once

#include "formats/json/JSONExpected.h"
#include "formats/json/JSONTextPool.h"
#include "formats/json/PrinterOptions.h"

#include <string>
#include <string_view>

namespace json {

// Reads and writes a double-quoted string literal. Escapes are decoded as JSON
// defines them: \" \\ \/ \b \f \n \r \t and \uXXXX, with surrogate pairs
// joined. A backslash pair that JSON does not define (\a, \u without four hex
// digits, an unpaired surrogate) stays as the characters written, so nothing in
// a file is lost. Raw control characters are kept, and bytes that are not UTF-8
// become U+FFFD, so every text read is valid UTF-8.
//
// The printer escapes exactly what JSON requires (quote, backslash, control
// characters), so its output is valid JSON that reads back as the same text,
// and a literal without escapes is written back byte for byte.
class JSONStringParser {
public:
    enum class Error { missingQuotes, escapedCharacterExpected };

    struct Text {
        std::string_view text;
        bool ascii = true; // no byte above 0x7F: the text is its own normal form
    };

    JSONStringParser() = default;
    explicit JSONStringParser(PrinterOptions options) : printOptions(std::move(options)) {}

    // Reads a literal from the front of input and removes it, closing quote
    // included. The text refers to input when nothing needed decoding and to a
    // buffer taken from pool otherwise. On failure input is left as it was:
    // escapedCharacterExpected when a backslash is the last byte before any
    // closing quote, missingQuotes for everything else.
    static Expected<Text, Error> read(std::string_view& input, JSONTextPool& pool);

    // Reads a literal into a text of its own.
    static Expected<std::string, Error> parse(std::string_view& input);

    // Appends the literal of text; when printOptions ask for pretty printing, a
    // line feed and the current indentation come first (keys of a
    // pretty-printed object stand on lines of their own).
    void print(std::string_view text, std::string& out) const;

    // Appends text between quotes, escaped, with no layout around it.
    static void printLiteral(std::string_view text, std::string& out);

    PrinterOptions printOptions;
};

} // namespace json
