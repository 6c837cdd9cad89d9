#pragma once

#include <chrono>
#include <string>

// Wall-clock phases and peak memory of one run, for --stats.
class RunStats {
public:
    void start() { begin_ = std::chrono::steady_clock::now(); }
    // Seconds since start(), and restarts the clock.
    double lap();
    static double peakMemoryMiB();

private:
    std::chrono::steady_clock::time_point begin_ = std::chrono::steady_clock::now();
};
