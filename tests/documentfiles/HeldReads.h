#pragma once

#include "ThreadsHeldAtAStep.h"

#include "documents/DocumentImporter.h"

#include <atomic>
#include <memory>
#include <stop_token>

// While it lives, every read of a file on a worker waits at its start (the file opened, nothing
// of it read yet) until let go, or until it is given up (its stop requested, as Cancel or a close
// does): however quick the machine, the read is still under way, its progress dialog up in time,
// when the test looks at it. A read on the main thread, which nothing could let go meanwhile, is
// not held. When it goes it lets the reads go, and waits for them to have left the start.
class HeldReads {
public:
    // Whether a read given up still waits until let go: then what waits for its end (a close
    // that gave it up) is still waiting when the test looks, even where the test's keys ran the
    // event loop after giving it up. Let go, the read ends as given up.
    enum class GivenUp { endsTheHold, heldUntilLetGo };

    explicit HeldReads(GivenUp givenUp = GivenUp::endsTheHold)
    {
        setReadStartHook(
            [held = held_, seenGivenUp = givenUp_, givenUp](const std::filesystem::path&, const std::stop_token& stop) {
                if (!stop.stop_possible())
                    return;
                const std::stop_callback noteGivingUp(stop, [seenGivenUp] { *seenGivenUp = true; });
                held->wait(givenUp == GivenUp::endsTheHold ? stop : std::stop_token());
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
    // Whether a read was given up (its stop requested) before it left its start.
    bool givenUp() const { return *givenUp_; }

private:
    // Shared with the reads' threads.
    std::shared_ptr<ThreadsHeldAtAStep> held_ = std::make_shared<ThreadsHeldAtAStep>();
    std::shared_ptr<std::atomic<bool>> givenUp_ = std::make_shared<std::atomic<bool>>(false);
};
