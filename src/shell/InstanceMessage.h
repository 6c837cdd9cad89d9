#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// What a later start of the program hands the running one: its arguments, each a file's
// absolute path or a URL. "coravelle-arguments N\n", then for each argument its length in
// bytes as decimal text, "\n" and its bytes, so an argument may hold any byte, line feeds too.
// The running program answers with the acknowledgement byte once it has the whole message.
namespace instancemessage {

inline constexpr std::size_t largestMessage = std::size_t(1) << 20;
// No file name (4096 bytes at most) or URL naming one, percent-encoded, is longer.
inline constexpr std::size_t longestArgument = std::size_t(32) << 10;
inline constexpr char acknowledgement = '\x06';

std::string encode(const std::vector<std::string>& arguments);

struct Decoded {
    enum class State { incomplete, complete, invalid };
    State state = State::incomplete;
    std::vector<std::string> arguments;
};

// The message received so far: complete with its arguments, incomplete while more may come,
// or invalid - malformed, longer than `largestMessage`, with an argument longer than
// `longestArgument`, or with bytes after its end.
Decoded decode(std::string_view received);

// The arguments in order, in as few messages as keep each within `largestMessage`. Every
// argument is at most `longestArgument` long.
std::vector<std::vector<std::string>> messageGroups(const std::vector<std::string>& arguments);

} // namespace instancemessage
