#pragma once

#include "formats/ParallelRowText.h"

#include <cstdint>
#include <string>
#include <string_view>

// Writes the text of a long table's rows into one string allocated once at its final size, for
// texts that are kept whole (a table copied to the clipboard). The rows are rendered on several
// threads a block at a time, twice: the first pass only measures each block, the second writes
// it straight into its place. Rendering twice costs less than growing a large string, which
// copies the text again and writes to fresh memory each time it grows.
class SizedRowText {
public:
    // As for ParallelRowText, and it must give the same text every time.
    using Render = ParallelRowText::Render;

    // `before`, the text of rows 1 ... rowCount, then `after`.
    static std::string text(std::uint64_t rowCount, const Render& render, std::string_view before = {},
                            std::string_view after = {});

    static constexpr std::uint64_t blockRows = ParallelRowText::blockRows;
};
