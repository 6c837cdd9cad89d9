#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

// Writes the text of a long table's rows into one string allocated once at its final size, for
// texts that are kept whole (a table copied to the clipboard). The rows are rendered on several
// threads a block at a time, twice: the first pass only measures each block, the second writes
// it straight into its place. Rendering twice costs less than growing a large string, which
// copies the text again and writes to fresh memory each time it grows.
class SizedRowText {
public:
    // Appends the text of rows first ... last (1-based) to out; called on several threads at
    // once, so it may only read what it shares, and gives the same text every time.
    using Render = std::function<void(std::uint64_t first, std::uint64_t last, std::string& out)>;

    // `before`, the text of rows 1 ... rowCount, then `after`.
    static std::string text(std::uint64_t rowCount, const Render& render, std::string_view before = {},
                            std::string_view after = {});

    // Rows per block: enough that a thread's share costs little to hand out.
    static constexpr std::uint64_t blockRows = 4096;
};
