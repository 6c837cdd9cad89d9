#include "shell/ArgumentIntake.h"

#include <algorithm>

bool ArgumentIntake::push(std::vector<std::string> arguments)
{
    std::size_t bytes = 0;
    for (const std::string& argument : arguments)
        bytes += argument.size();
    const std::size_t count = std::max<std::size_t>(arguments.size(), 1);
    if (pendingArguments_ + count > limits_.pendingArguments || pendingBytes_ + bytes > limits_.pendingBytes) {
        ++dropped_;
        return false;
    }
    pendingArguments_ += count;
    pendingBytes_ += bytes;
    messages_.emplace_back(std::make_move_iterator(arguments.begin()), std::make_move_iterator(arguments.end()));
    return true;
}

std::optional<ArgumentIntake::Batch> ArgumentIntake::take()
{
    if (messages_.empty())
        return std::nullopt;
    Batch batch;
    if (messages_.front().empty()) {
        // A start without files makes its new document on its own.
        messages_.pop_front();
        --pendingArguments_;
    } else {
        const std::size_t limit = std::max<std::size_t>(limits_.batch, 1);
        while (batch.arguments.size() < limit && !messages_.empty() && !messages_.front().empty()) {
            std::deque<std::string>& front = messages_.front();
            pendingBytes_ -= front.front().size();
            --pendingArguments_;
            batch.arguments.push_back(std::move(front.front()));
            front.pop_front();
            if (front.empty())
                messages_.pop_front();
        }
    }
    batch.more = !messages_.empty();
    return batch;
}
