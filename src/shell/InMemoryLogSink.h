#pragma once

#include <spdlog/sinks/base_sink.h>

#include <deque>
#include <mutex>
#include <string>
#include <vector>

// Keeps the last formatted lines of the log in memory, each stored before the log call returns.
class InMemoryLogSink : public spdlog::sinks::base_sink<std::mutex> {
public:
    void setMaxHistory(std::size_t lines);
    std::size_t maxHistory();
    // The kept lines, oldest first, without line ends.
    std::vector<std::string> messages();

protected:
    void sink_it_(const spdlog::details::log_msg& message) override;
    void flush_() override {}

private:
    void trim();

    std::size_t maxHistory_ = 5;
    std::deque<std::string> messages_;
};
