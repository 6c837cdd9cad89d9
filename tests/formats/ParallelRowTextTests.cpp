#include "formats/ParallelRowText.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

constexpr std::uint64_t block = ParallelRowText::blockRows;

void renderNumbers(std::uint64_t first, std::uint64_t last, std::string& out)
{
    for (std::uint64_t row = first; row <= last; ++row)
        out += std::to_string(row) + '\n';
}

std::string numbers(std::uint64_t rowCount)
{
    std::string text;
    renderNumbers(1, rowCount, text);
    return text;
}

TEST(ParallelRowText, WritesEveryRowOnceInOrder)
{
    for (std::uint64_t rows : {std::uint64_t(0), std::uint64_t(1), 2 * block - 1, 2 * block, 37 * block + 5}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        // Kept whole, and handed on in blocks: the same text either way.
        TextOutput whole;
        ParallelRowText::write(rows, renderNumbers, whole);
        EXPECT_EQ(whole.text, numbers(rows));
        std::string handedOn;
        TextOutput blocks([&](std::string_view piece) { handedOn += piece; });
        ParallelRowText::write(rows, renderNumbers, blocks);
        blocks.finish();
        EXPECT_EQ(handedOn, numbers(rows));
    }
}

TEST(ParallelRowText, PassesOnAFailureOfAnyBlock)
{
    for (std::uint64_t failing : {std::uint64_t(1), 20 * block + 3}) {
        const auto render = [&](std::uint64_t first, std::uint64_t last, std::string& out) {
            if (first <= failing && failing <= last)
                throw std::runtime_error("no room");
            renderNumbers(first, last, out);
        };
        TextOutput out;
        EXPECT_THROW(ParallelRowText::write(30 * block, render, out), std::runtime_error);
    }
}

} // namespace
