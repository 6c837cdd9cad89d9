#include "shell/InMemoryLogSink.h"

void InMemoryLogSink::setMaxHistory(std::size_t lines)
{
    std::lock_guard lock(mutex_);
    maxHistory_ = lines;
    trim();
}

std::size_t InMemoryLogSink::maxHistory()
{
    std::lock_guard lock(mutex_);
    return maxHistory_;
}

std::vector<std::string> InMemoryLogSink::messages()
{
    std::lock_guard lock(mutex_);
    return {messages_.begin(), messages_.end()};
}

void InMemoryLogSink::sink_it_(const spdlog::details::log_msg& message)
{
    std::string line;
    try {
        spdlog::memory_buf_t formatted;
        formatter_->format(message, formatted);
        line.assign(formatted.data(), formatted.size());
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
    } catch (...) {
        line.assign(message.payload.data(), message.payload.size());
        line += " (formatting error!)";
    }
    messages_.push_back(std::move(line));
    trim();
}

void InMemoryLogSink::trim()
{
    while (messages_.size() > maxHistory_)
        messages_.pop_front();
}
