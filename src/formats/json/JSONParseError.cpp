#include "formats/json/JSONParseError.h"

#include <algorithm>

namespace json {

namespace {

std::string describe(std::size_t line, std::size_t column, std::string_view expected)
{
    return "Invalid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": expected "
        + std::string(expected) + ".";
}

std::size_t offsetOf(std::string_view document, const JSONFailure& failure)
{
    if (failure.at == nullptr || failure.at < document.data())
        return 0;
    return static_cast<std::size_t>(failure.at - document.data());
}

} // namespace

JSONParseError::JSONParseError(std::string_view document, std::size_t offset, std::string_view expected)
    : JSONParseError(locate(document, offset), expected)
{
}

JSONParseError::JSONParseError(std::string_view document, const JSONFailure& failure)
    : JSONParseError(document, offsetOf(document, failure), failure.expected)
{
}

JSONParseError::JSONParseError(Position position, std::string_view expected)
    : std::runtime_error(describe(position.line, position.column, expected)), offset_(position.offset),
      line_(position.line), column_(position.column), expected_(expected)
{
}

JSONParseError::Position JSONParseError::locate(std::string_view document, std::size_t offset)
{
    Position position{std::min(offset, document.size()), 1, 1};
    for (std::size_t i = 0; i < position.offset; ++i) {
        const auto byte = static_cast<unsigned char>(document[i]);
        // A lone CR ends a line as LF and CR LF do, as an editor shows the file.
        const bool loneCarriageReturn = byte == '\r' && (i + 1 == document.size() || document[i + 1] != '\n');
        if (byte == '\n' || loneCarriageReturn) {
            ++position.line;
            position.column = 1;
        } else if ((byte & 0xC0) != 0x80) {
            ++position.column;
        }
    }
    return position;
}

} // namespace json
