#pragma once

#include <cstddef>
#include <string_view>

namespace json {

// JSON whitespace here is wider than the four characters of the JSON standard:
// tab, line feed, vertical tab, form feed, carriage return, space, U+0085,
// U+00A0, U+1680, U+2000 to U+200A, U+2028, U+2029, U+202F, U+205F and U+3000.
// Files written by hand in word processors carry such spaces, and refusing them
// would gain nothing.

// Byte length of the whitespace character at the front of input, or 0 when the
// front is not whitespace.
std::size_t whitespaceLength(std::string_view input);

// Removes the run of whitespace at the front of input.
inline void skipWhitespace(std::string_view& input)
{
    while (!input.empty()) {
        const auto byte = static_cast<unsigned char>(input.front());
        if (byte == ' ' || (byte >= 0x09 && byte <= 0x0D)) {
            input.remove_prefix(1);
            continue;
        }
        if (byte < 0x80)
            return;
        const std::size_t length = whitespaceLength(input);
        if (length == 0)
            return;
        input.remove_prefix(length);
    }
}

// A run of whitespace with a count rule: at least n characters (any number
// beyond), or at most n characters with fewer than n refused.
class WhitespaceRun {
public:
    static WhitespaceRun atLeast(std::size_t count) { return {count, false}; }
    static WhitespaceRun exactly(std::size_t count) { return {count, true}; }

    // Removes the run from the front of input; when fewer characters follow than
    // the rule needs, returns false and leaves input as it was.
    bool read(std::string_view& input) const;

private:
    WhitespaceRun(std::size_t count, bool exact) : count_(count), exact_(exact) {}

    std::size_t count_;
    bool exact_;
};

// Removes a byte-order mark and any whitespace from the front of a document, so
// that a document saved by an editor that adds them still opens.
void skipDocumentLead(std::string_view& input);

} // namespace json
