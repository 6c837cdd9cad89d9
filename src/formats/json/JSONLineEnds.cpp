#include "formats/json/JSONLineEnds.h"

namespace json {

namespace {

constexpr std::string_view whiteSpace = " \t\r\n";

std::optional<LineEnding> firstLineEnding(std::string_view space)
{
    const std::size_t first = space.find_first_of("\r\n");
    return first == std::string_view::npos ? std::nullopt : lineEndingAt(space.substr(first));
}

} // namespace

LineEnds jsonTextLineEnds(std::string_view text)
{
    LineEnds lineEnds{LineEnding::lf, endsWithLineEnd(text)};
    const std::size_t opening = text.find_first_not_of(whiteSpace);
    if (opening == std::string_view::npos)
        return lineEnds;
    const std::string_view afterOpening = text.substr(opening + 1);
    const std::size_t firstValue = afterOpening.find_first_not_of(whiteSpace);
    const std::size_t lastValue = text.find_last_not_of(whiteSpace);
    if (auto ending = firstLineEnding(afterOpening.substr(0, firstValue)))
        lineEnds.lineEnding = *ending;
    else if (auto trailing = firstLineEnding(text.substr(lastValue + 1)))
        lineEnds.lineEnding = *trailing;
    return lineEnds;
}

} // namespace json
