#pragma once

#include "TableBuilders.h"

#include "documents/SerializerConfiguration.h"

#include <random>
#include <span>
#include <string>
#include <vector>

// Random cells of the kinds the writers must get right: delimiters, quotes, line breaks,
// brackets and non-ASCII letters; with `jsonValues` also numbers, booleans, null and empty cells.
inline std::string randomText(std::mt19937& random)
{
    static const std::vector<std::string> pieces = {"a", "Z", "7", " ", ",", ";", "\t", "\"", "\n", "\r", "\r\n",
                                                    "\xC3\xA9", "\xE2\x82\xAC", "x y", "[", "]", "{", "\\", "-"};
    std::string text;
    for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
    return text;
}

inline Table randomTable(std::mt19937& random, bool jsonValues)
{
    const std::size_t columns = std::uniform_int_distribution<std::size_t>(2, 4)(random);
    const std::size_t rows = std::uniform_int_distribution<std::size_t>(0, 5)(random);
    Headings headings;
    for (std::size_t c = 0; c < columns; ++c)
        headings.push_back("h" + std::to_string(c) + (jsonValues ? "" : randomText(random)));
    CellRows cells(rows, std::vector<CellData>(columns));
    for (std::size_t r = 0; r < rows; ++r) {
        for (CellData& cell : cells[r]) {
            // JSON columns come in the order their keys first appear: a full first row keeps it.
            const int lastKind = r == 0 ? 3 : 4;
            switch (jsonValues ? std::uniform_int_distribution<int>(0, lastKind)(random) : 0) {
            case 0: cell = CellData::text(randomText(random)); break;
            case 1: cell = CellData::integer(std::uniform_int_distribution<int>(-999, 999)(random)); break;
            case 2: cell = CellData::boolean(random() % 2 == 0); break;
            case 3: cell = CellData::null(); break;
            default: cell = CellData(); break;
            }
        }
    }
    return makeTable(headings, cells);
}

// One of the encodings, any delimiter and any line ends, with or without one after the last line.
inline SerializerConfiguration randomConfiguration(std::mt19937& random, std::span<const TextEncoding> encodings)
{
    const LineEnding lineEndings[] = {LineEnding::lf, LineEnding::crlf, LineEnding::cr};
    const char delimiters[] = {',', ';', '\t'};
    const TextEncoding encoding = encodings[random() % encodings.size()];
    const char delimiter = delimiters[random() % std::size(delimiters)];
    const LineEnding lineEnding = lineEndings[random() % std::size(lineEndings)];
    return {encoding, delimiter, {lineEnding, random() % 2 == 0}};
}
