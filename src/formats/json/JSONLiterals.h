#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace json {

// The literals null, true and false, in lower case only. Like every reader here
// they read from the front of the input and leave whatever follows ("nullx"
// reads null and leaves "x" for the enclosing reader to judge).

inline bool readNull(std::string_view& input)
{
    if (!input.starts_with("null"))
        return false;
    input.remove_prefix(4);
    return true;
}

inline std::optional<bool> readBoolean(std::string_view& input)
{
    if (input.starts_with("true")) {
        input.remove_prefix(4);
        return true;
    }
    if (input.starts_with("false")) {
        input.remove_prefix(5);
        return false;
    }
    return std::nullopt;
}

inline void printNull(std::string& out) { out += "null"; }

inline void printBoolean(bool value, std::string& out) { out += value ? "true" : "false"; }

} // namespace json
