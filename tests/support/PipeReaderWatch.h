#pragma once

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Watches a named pipe, while it lives, for a program that opens it to read. Such an open waits
// until a writer comes: for ever, where none does. The watch comes as that writer at once (an
// open to write without waiting succeeds only while a reader has the pipe open), so a reader that
// waits is let go, with nothing to read, and noted: a test of code that must never wait on a pipe
// fails instead of hanging, however slow the machine.
class PipeReaderWatch {
public:
    explicit PipeReaderWatch(std::filesystem::path pipe)
        : pipe_(std::move(pipe)), watching_([this](std::stop_token stop) {
              while (!stop.stop_requested()) {
                  if (const int writer = ::open(pipe_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC); writer >= 0) {
                      readerSeen_ = true;
                      ::close(writer);
                  }
                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
              }
          })
    {
    }
    PipeReaderWatch(const PipeReaderWatch&) = delete;
    PipeReaderWatch& operator=(const PipeReaderWatch&) = delete;

    // Whether anything opened the pipe to read while it was watched.
    bool sawAReader() const { return readerSeen_; }

private:
    const std::filesystem::path pipe_;
    std::atomic<bool> readerSeen_ = false;
    // Last: it starts once the rest is made, and is stopped and joined first as the watch goes.
    std::jthread watching_;
};
