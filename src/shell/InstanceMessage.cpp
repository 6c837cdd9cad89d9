#include "shell/InstanceMessage.h"

#include <charconv>

namespace instancemessage {

namespace {

constexpr std::string_view header = "coravelle-arguments ";

// The decimal number of the line at `position`, moving past the line. A line without its line
// feed yet is incomplete, unless it is already too long for any number a message can hold.
struct NumberLine {
    bool complete = false;
    bool valid = false;
    std::size_t value = 0;
};

NumberLine readNumberLine(std::string_view text, std::size_t& position)
{
    const std::size_t end = text.find('\n', position);
    if (end == std::string_view::npos)
        // Longer than any count a whole message can hold: it will never be a number.
        return {text.size() - position > 8, false, 0};
    NumberLine line{true, false, 0};
    const char* first = text.data() + position;
    const char* last = text.data() + end;
    auto [stop, error] = std::from_chars(first, last, line.value);
    // Written as encode() writes it: no sign, no leading zero, so each message has one spelling.
    const bool leadingZero = last - first > 1 && *first == '0';
    line.valid = first != last && !leadingZero && error == std::errc() && stop == last;
    position = end + 1;
    return line;
}

} // namespace

std::string encode(const std::vector<std::string>& arguments)
{
    std::string message(header);
    message += std::to_string(arguments.size()) + "\n";
    for (const std::string& argument : arguments)
        message += std::to_string(argument.size()) + "\n" + argument;
    return message;
}

std::vector<std::vector<std::string>> messageGroups(const std::vector<std::string>& arguments)
{
    // The header with the largest count a message can hold, and each argument's length line.
    const std::size_t headerBytes = header.size() + std::to_string(largestMessage).size() + 1;
    const auto argumentBytes = [](const std::string& argument) {
        return std::to_string(argument.size()).size() + 1 + argument.size();
    };
    std::vector<std::vector<std::string>> groups(1);
    std::size_t size = headerBytes;
    for (const std::string& argument : arguments) {
        if (size + argumentBytes(argument) > largestMessage && !groups.back().empty()) {
            groups.emplace_back();
            size = headerBytes;
        }
        groups.back().push_back(argument);
        size += argumentBytes(argument);
    }
    return groups;
}

Decoded decode(std::string_view received)
{
    using State = Decoded::State;
    if (received.size() > largestMessage)
        return {State::invalid, {}};
    const std::size_t known = std::min(received.size(), header.size());
    if (received.substr(0, known) != header.substr(0, known))
        return {State::invalid, {}};
    if (received.size() < header.size())
        return {State::incomplete, {}};

    std::size_t position = header.size();
    const NumberLine count = readNumberLine(received, position);
    if (!count.complete)
        return {State::incomplete, {}};
    // Each argument takes at least two bytes.
    if (!count.valid || count.value > largestMessage / 2)
        return {State::invalid, {}};
    Decoded decoded{State::complete, {}};
    decoded.arguments.reserve(count.value);
    for (std::size_t i = 0; i < count.value; ++i) {
        const NumberLine length = readNumberLine(received, position);
        if (!length.complete)
            return {State::incomplete, {}};
        if (!length.valid || length.value > longestArgument)
            return {State::invalid, {}};
        if (received.size() - position < length.value)
            return {State::incomplete, {}};
        decoded.arguments.emplace_back(received.substr(position, length.value));
        position += length.value;
    }
    if (position != received.size())
        return {State::invalid, {}};
    return decoded;
}

} // namespace instancemessage
