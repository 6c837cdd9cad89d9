#include "formats/SizedRowText.h"

#include "utilities/HugePages.h"
#include "utilities/ParallelWork.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace {

// Calls renderBlock(block, scratch) for every block, on several threads, each taking the next
// block not yet taken and keeping its own scratch text.
void forEachBlock(std::size_t blockCount, const std::function<void(std::size_t, std::string&)>& renderBlock)
{
    std::atomic<std::size_t> next = 0;
    const std::size_t threads = std::min<std::size_t>(blockCount, hardwareThreads());
    forEachInParallel(threads, [&](std::size_t) {
        std::string scratch;
        for (std::size_t block = next++; block < blockCount; block = next++) {
            scratch.clear();
            renderBlock(block, scratch);
        }
    });
}

} // namespace

std::string SizedRowText::text(std::uint64_t rowCount, const Render& render, std::string_view before,
                               std::string_view after)
{
    const std::size_t blockCount = std::size_t((rowCount + blockRows - 1) / blockRows);
    const auto renderBlock = [&](std::size_t block, std::string& out) {
        const std::uint64_t first = block * blockRows + 1;
        render(first, std::min(rowCount, first + blockRows - 1), out);
    };
    if (blockCount < 2) {
        std::string text(before);
        if (blockCount == 1)
            renderBlock(0, text);
        return text.append(after);
    }

    std::vector<std::size_t> offsets(blockCount + 1);
    forEachBlock(blockCount, [&](std::size_t block, std::string& scratch) {
        renderBlock(block, scratch);
        offsets[block + 1] = scratch.size();
    });
    offsets[0] = before.size();
    for (std::size_t block = 0; block < blockCount; ++block)
        offsets[block + 1] += offsets[block];

    std::string text;
    resizeFreshText(text, offsets.back() + after.size());
    before.copy(text.data(), before.size());
    forEachBlock(blockCount, [&](std::size_t block, std::string& scratch) {
        renderBlock(block, scratch);
        // A render that gave another text the first time would write outside its place.
        if (scratch.size() != offsets[block + 1] - offsets[block])
            throw std::logic_error("a block of rows rendered to a text of another length");
        std::memcpy(text.data() + offsets[block], scratch.data(), scratch.size());
    });
    after.copy(text.data() + offsets.back(), after.size());
    return text;
}
