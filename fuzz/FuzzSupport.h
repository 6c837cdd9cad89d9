#pragma once

// Shared pieces of the fuzz targets (FuzzSupport.cpp installs the settings every target reads).

#include "formats/TextDecoding.h"
#include "formats/Utf8Validation.h"
#include "model/Table.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fuzz {

inline std::string bytes(const std::uint8_t* data, std::size_t size)
{
    return std::string(reinterpret_cast<const char*>(data), size);
}

// The bytes decoded as a text file is opened, or none when they are not text in the encoding
// their byte-order mark names.
inline std::optional<std::string> decodedText(const std::uint8_t* data, std::size_t size)
{
    try {
        return decodeText(bytes(data, size)).text;
    } catch (const TextDecodingError&) {
        return std::nullopt;
    }
}

// Two readings (a round trip's, or two readers') that should agree and did not: print both
// sides and stop, so that libFuzzer keeps the input.
[[noreturn]] inline void readingsDiffer(std::string_view what, std::string_view written, const std::string& first,
                                             const std::string& second)
{
    std::fprintf(stderr, "readings differ in the %.*s\n--- text read:\n%.*s\n--- first read:\n%s\n--- second read:\n%s\n",
                 int(what.size()), what.data(), int(written.size()), written.data(), first.c_str(), second.c_str());
    std::abort();
}

// The encoding a saved text is expected to open in, or none when the round trip cannot hold by
// design: bytes that are not UTF-8 are read as Windows-1252, and such a text may be saved as
// bytes that are valid UTF-8 (some lines dropped, quoting changed), which opening then takes
// for UTF-8. ASCII only is the same text either way; anything else reads differently.
inline std::optional<TextEncoding> expectedEncoding(TextEncoding first, std::string_view written)
{
    if (first != TextEncoding::windows1252 || !utf8::isValid(written))
        return first;
    if (std::all_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        return TextEncoding::utf8;
    return std::nullopt;
}

// The size, then every heading and every stored cell with its kind, one per line, escaped so
// that line breaks and control characters stay visible. Only stored cells are visited: a short
// text can describe a table of millions of empty cells.
inline std::string tableTexts(const Table& table, bool withHeadingKinds)
{
    auto escaped = [](std::string_view text) {
        std::string out;
        for (unsigned char c : text) {
            if (c < 0x20 || c == '\\') {
                char buffer[8];
                std::snprintf(buffer, sizeof buffer, "\\x%02X", c);
                out += buffer;
            } else {
                out += char(c);
            }
        }
        return out;
    };
    const TableSize size = table.tableSize();
    std::string out = size.text() + "\n";
    for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
        const ColumnHeading heading = table.heading(Index(c));
        out += "heading " + std::to_string(c) + ": " + (withHeadingKinds && heading.isNone() ? "(none)" : escaped(heading.string())) + "\n";
        if (const ColumnData* data = table.columnData(Index(c))) {
            data->forEach([&](Index row, CellRef cell) {
                out += Coordinates{Index(c), row}.text() + " " + escaped(cell.toCellData().debugText()) + "\n";
            });
        }
    }
    return out;
}

} // namespace fuzz
