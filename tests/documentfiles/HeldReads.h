#pragma once

#include "ThreadsHeldAtAStep.h"

#include "documents/DocumentImporter.h"

#include <memory>

// While it lives, every read of a file on a worker waits at its start until let go, or until it
// is given up (its stop requested, as Cancel or a close does): however quick the machine, the
// read is still under way, its progress dialog up in time, when the test looks at it. A read on
// the main thread, which nothing could let go meanwhile, is not held. When it goes it lets the
// reads go, and waits for them to have left the start.
class HeldReads {
public:
    HeldReads()
    {
        setReadStartHook([held = held_](const std::filesystem::path&, const std::stop_token& stop) {
            if (stop.stop_possible())
                held->wait(stop);
        });
    }
    ~HeldReads()
    {
        held_->letGoAndWait();
        setReadStartHook({});
    }
    HeldReads(const HeldReads&) = delete;
    HeldReads& operator=(const HeldReads&) = delete;

    void letGo() { held_->letGo(); }
    // Whether a read has begun (and waits at its start while held).
    bool reached() const { return held_->reached(); }

private:
    // Shared with the reads' threads.
    std::shared_ptr<ThreadsHeldAtAStep> held_ = std::make_shared<ThreadsHeldAtAStep>();
};
