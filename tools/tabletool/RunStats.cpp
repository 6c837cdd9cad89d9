#include "RunStats.h"

#include <sys/resource.h>

double RunStats::lap()
{
    auto now = std::chrono::steady_clock::now();
    double seconds = std::chrono::duration<double>(now - begin_).count();
    begin_ = now;
    return seconds;
}

double RunStats::peakMemoryMiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0; // ru_maxrss is in KiB on Linux
}
