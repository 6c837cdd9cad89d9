#include "utilities/ParallelWork.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

TEST(ParallelWork, CallsTheWorkOnceForEveryIndex)
{
    for (std::size_t count : {std::size_t(0), std::size_t(1), std::size_t(3), std::size_t(40)}) {
        std::vector<std::atomic<int>> calls(count);
        forEachInParallel(count, [&](std::size_t i) { ++calls[i]; });
        for (std::size_t i = 0; i < count; ++i)
            EXPECT_EQ(calls[i], 1) << i << " of " << count;
    }
    EXPECT_GE(hardwareThreads(), 1u);
}

TEST(ParallelWork, PassesOnTheFailureOfTheLowestIndexAfterAllHaveRun)
{
    std::atomic<int> finished = 0;
    try {
        forEachInParallel(8, [&](std::size_t i) {
            ++finished;
            if (i == 5 || i == 2)
                throw std::runtime_error(std::to_string(i));
        });
        ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "2");
    }
    EXPECT_EQ(finished, 8);
}

} // namespace
