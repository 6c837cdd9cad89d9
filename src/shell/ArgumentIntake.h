#pragma once

#include <cstddef>
#include <deque>
#include <optional>
#include <string>
#include <vector>

// The messages of later starts, waiting to be carried out a few arguments at a time, so that a
// flood of messages never holds the windows up for long. Bounded in arguments and bytes: a
// message that would go beyond the bounds is dropped whole and counted.
class ArgumentIntake {
public:
    struct Limits {
        std::size_t pendingArguments = 4096;
        std::size_t pendingBytes = std::size_t(8) << 20;
        // Arguments handed out at a time.
        std::size_t batch = 16;
    };

    ArgumentIntake() = default;
    explicit ArgumentIntake(Limits limits) : limits_(limits) {}

    // False when the message was dropped. A message without arguments (a start without files)
    // counts as one argument.
    bool push(std::vector<std::string> arguments);

    struct Batch {
        // At most `batch` arguments, of one message or of several in a row; empty for a
        // message without arguments, which is a batch of its own.
        std::vector<std::string> arguments;
        // Whether more waits behind it.
        bool more = false;
    };
    // The next batch; none when nothing waits.
    std::optional<Batch> take();

    bool empty() const { return messages_.empty(); }
    std::size_t pendingArguments() const { return pendingArguments_; }
    std::size_t pendingBytes() const { return pendingBytes_; }
    // Messages dropped so far.
    std::size_t dropped() const { return dropped_; }

private:
    Limits limits_;
    std::deque<std::deque<std::string>> messages_;
    std::size_t pendingArguments_ = 0;
    std::size_t pendingBytes_ = 0;
    std::size_t dropped_ = 0;
};
