#include "formats/ImportProgress.h"

#include <algorithm>

void ImportProgress::advance(std::uint64_t bytes)
{
    throwIfStopped();
    const std::uint64_t done = done_.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    if (control_.progress)
        report(std::min(done, total_));
    // The caller may have asked to stop from within the report.
    throwIfStopped();
}

void ImportProgress::finish()
{
    throwIfStopped();
    if (control_.progress)
        report(total_);
}

void ImportProgress::report(std::uint64_t done)
{
    const std::lock_guard lock(reporting_);
    // Threads report out of order: a smaller sum than one reported already says nothing new.
    if (reportedAny_ && done <= reported_)
        return;
    reported_ = done;
    reportedAny_ = true;
    control_.progress(done, total_);
}
