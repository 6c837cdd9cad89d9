#pragma once

#include "formats/ImportControl.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <utility>

// The progress of one import, shared by the threads that read its parts: each adds the bytes of
// the block it has just read, which is also where it looks for a stop request.
class ImportProgress {
public:
    // `total`: the length of the text that the readers go through.
    ImportProgress(ImportControl control, std::uint64_t total) : control_(std::move(control)), total_(total) {}

    // `bytes` more have been read: tells the caller (the sum, up to the total, when it has grown
    // since the last report). Throws ImportCancelled when a stop has been requested.
    void advance(std::uint64_t bytes);
    // Throws ImportCancelled when a stop has been requested.
    void throwIfStopped() const
    {
        if (control_.stop.stop_requested())
            throw ImportCancelled();
    }
    // The text is read again from its start (a pass on one thread after the threads gave up):
    // the count starts from zero, while the caller hears nothing until it passes what was
    // reported before.
    void startOver() { done_ = 0; }
    // Reports the whole text read, unless a stop was requested (then ImportCancelled).
    void finish();

    std::uint64_t total() const { return total_; }

    // The rows (records, objects, lines) a reader reads between two calls of advance: enough
    // that the call costs nothing beside them, few enough that a stop comes soon.
    static constexpr std::size_t blockRows = 4096;

private:
    void report(std::uint64_t done);

    const ImportControl control_;
    const std::uint64_t total_;
    std::atomic<std::uint64_t> done_ = 0;
    std::mutex reporting_;
    std::uint64_t reported_ = 0;
    bool reportedAny_ = false;
};
