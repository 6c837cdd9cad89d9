#pragma once

#include "files/writing/FileWriting.h"

#include <atomic>
#include <chrono>
#include <memory>
#include <optional>
#include <thread>

// While it lives, every file write waits at a step until let go - at its first step, or at the
// step named: however fast the machine, a save on a worker is still under way when the test
// looks at it. When it goes it lets the writes go, and waits for them to have left the step.
class HeldWrites {
public:
    explicit HeldWrites(std::optional<WriterStep> at = std::nullopt)
    {
        setWriterStepHook([state = state_, at](WriterStep step) {
            if (at && step != *at)
                return;
            ++state->waiting;
            state->reached = true;
            while (state->held)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            --state->waiting;
        });
    }
    ~HeldWrites()
    {
        letGo();
        while (state_->waiting > 0)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        setWriterStepHook({});
    }
    HeldWrites(const HeldWrites&) = delete;
    HeldWrites& operator=(const HeldWrites&) = delete;

    void letGo() { state_->held = false; }
    // Whether a write has come to the step (and waits there while held).
    bool reached() const { return state_->reached; }

private:
    // Shared with the writes' threads.
    struct State {
        std::atomic<bool> held = true;
        std::atomic<bool> reached = false;
        std::atomic<int> waiting = 0;
    };
    std::shared_ptr<State> state_ = std::make_shared<State>();
};
