#pragma once

#include "ThreadsHeldAtAStep.h"

#include "files/writing/FileWriting.h"

#include <memory>
#include <optional>

// While it lives, every file write waits at a step until let go - at its first step, or at the
// step named: however fast the machine, a save on a worker is still under way when the test
// looks at it. When it goes it lets the writes go, and waits for them to have left the step.
class HeldWrites {
public:
    explicit HeldWrites(std::optional<WriterStep> at = std::nullopt)
    {
        setWriterStepHook([held = held_, at](WriterStep step) {
            if (!at || step == *at)
                held->wait();
        });
    }
    ~HeldWrites()
    {
        held_->letGoAndWait();
        setWriterStepHook({});
    }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    void letGo() { held_->letGo(); }
    // Whether a write has come to the step (and waits there while held).
    bool reached() const { return held_->reached(); }

private:
    // Shared with the writes' threads.
    std::shared_ptr<ThreadsHeldAtAStep> held_ = std::make_shared<ThreadsHeldAtAStep>();
};
