#pragma once

#include "formats/TextOutput.h"

#include <cstdint>
#include <functional>
#include <string>

// Writes the text of a long table's rows on several threads: each renders a block of rows into
// a text of its own, and the blocks are handed on in row order, so the output is the one a single
// pass gives. A short table is rendered on the calling thread, block by block all the same.
class ParallelRowText {
public:
    // Appends the text of rows first ... last (1-based) to out; called on several threads at
    // once, so it may only read what it shares.
    using Render = std::function<void(std::uint64_t first, std::uint64_t last, std::string& out)>;

    // Appends the text of rows 1 ... rowCount to out, a block at a time.
    static void write(std::uint64_t rowCount, const Render& render, TextOutput& out);
    // Hands each block's text to consume, in row order, on the calling thread; consume may
    // take the text's contents.
    static void forEachBlock(std::uint64_t rowCount, const Render& render,
                             const std::function<void(std::string& text)>& consume);

    // Rows per block: enough that starting a thread costs little beside rendering them.
    static constexpr std::uint64_t blockRows = 4096;
    static constexpr std::uint64_t blockCount(std::uint64_t rowCount) { return (rowCount + blockRows - 1) / blockRows; }
    // The block that starts at row `first`.
    static constexpr std::uint64_t blockOf(std::uint64_t first) { return (first - 1) / blockRows; }
};
