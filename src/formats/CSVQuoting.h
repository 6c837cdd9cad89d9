#pragma once

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

// Which line of delimited text a field is written on: the first line also decides, when the text
// is read again, which delimiter it has.
enum class CSVLine { header, row };

// Quotes the fields of a table written as delimited text exactly where reading the text back
// would otherwise change them; every other field is written as it is. A quoted field stands in
// double quotes, with each double quote inside it doubled.
class CSVQuoting {
public:
    CSVQuoting(char delimiter, std::size_t columnCount);

    bool needsQuotes(std::string_view field, CSVLine line) const;
    // The field as it is written: quoted when it needs quotes, else unchanged.
    std::string quoted(std::string_view field, CSVLine line) const;
    void appendField(std::string& out, std::string_view field, CSVLine line) const;
    // Writes the field as appendField appends it to `at`, which has room for twice the field's
    // length and two more bytes; returns the bytes written. Writers of many fields use it to
    // spare a string append per field.
    std::size_t writeField(char* at, std::string_view field, CSVLine line) const;
    static std::size_t writtenFieldRoom(std::string_view field) { return 2 * field.size() + 2; }
    // The fields written and joined with the delimiter.
    std::string joined(std::span<const std::string> fields, CSVLine line) const;

private:
    char delimiter_;
    std::size_t columnCount_;
    // The bytes that make a field anywhere in it need quotes, on a row line and on the heading line.
    std::array<bool, 256> rowQuoteBytes_{};
    std::array<bool, 256> headerQuoteBytes_{};
};
