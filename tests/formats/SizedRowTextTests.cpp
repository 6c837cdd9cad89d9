#include "formats/SizedRowText.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

constexpr std::uint64_t block = SizedRowText::blockRows;

void renderNumbers(std::uint64_t first, std::uint64_t last, std::string& out)
{
    for (std::uint64_t row = first; row <= last; ++row)
        out.append(row % 7 ? std::to_string(row) : "") += '\n';
}

std::string numbers(std::uint64_t rowCount)
{
    std::string text;
    renderNumbers(1, rowCount, text);
    return text;
}

TEST(SizedRowText, WritesEveryRowOnceInOrderBetweenTheTextsAround)
{
    for (std::uint64_t rows : {std::uint64_t(0), std::uint64_t(1), block, block + 1, 2 * block, 37 * block + 5}) {
        SCOPED_TRACE(std::to_string(rows) + " rows");
        const std::string text = SizedRowText::text(rows, renderNumbers, "head\n", "tail");
        EXPECT_EQ(text, "head\n" + numbers(rows) + "tail");
        EXPECT_EQ(SizedRowText::text(rows, renderNumbers), numbers(rows));
    }
}

TEST(SizedRowText, PassesOnAFailureOfAnyBlock)
{
    for (std::uint64_t failing : {std::uint64_t(1), 20 * block + 3}) {
        const auto render = [&](std::uint64_t first, std::uint64_t last, std::string& out) {
            if (first <= failing && failing <= last)
                throw std::runtime_error("no room");
            renderNumbers(first, last, out);
        };
        EXPECT_THROW(SizedRowText::text(30 * block, render), std::runtime_error);
    }
}

// A block that comes out longer the second time must not be written past its place.
TEST(SizedRowText, RefusesABlockThatChangedBetweenThePasses)
{
    std::atomic<int> renders = 0;
    const auto render = [&](std::uint64_t first, std::uint64_t last, std::string& out) {
        renderNumbers(first, last, out);
        if (first == 1 && renders++ > 0)
            out += "more";
    };
    EXPECT_THROW(SizedRowText::text(3 * block, render), std::logic_error);
}

} // namespace
