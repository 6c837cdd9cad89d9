#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace json {

// Where the readers gave up on the input and what they expected there. Of the
// refusals met while reading, the one furthest into the input is kept: it is
// the one that tells the user most (an element refused deep inside an object
// explains more than the array's complaint that "]" is missing at its start).
struct JSONFailure {
    const char* at = nullptr;
    const char* expected = ""; // a literal: noting happens on every row and must stay cheap

    void note(std::string_view rest, const char* what)
    {
        if (at == nullptr || rest.data() > at) {
            at = rest.data();
            expected = what;
        }
    }
};

// A document that cannot be read as an array of flat objects. The message
// names the line (LF, CR LF and a lone CR end one) and column (counted in
// characters from 1) and what was expected there.
class JSONParseError : public std::runtime_error {
public:
    JSONParseError(std::string_view document, std::size_t offset, std::string_view expected);
    // The failure's position must lie inside document.
    JSONParseError(std::string_view document, const JSONFailure& failure);

    std::size_t offset() const { return offset_; }
    std::size_t line() const { return line_; }
    std::size_t column() const { return column_; }
    const std::string& expected() const { return expected_; }

private:
    struct Position {
        std::size_t offset;
        std::size_t line;
        std::size_t column;
    };

    JSONParseError(Position position, std::string_view expected);
    static Position locate(std::string_view document, std::size_t offset);

    std::size_t offset_;
    std::size_t line_;
    std::size_t column_;
    std::string expected_;
};

} // namespace json
