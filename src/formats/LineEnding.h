#pragma once

#include <string_view>

// The line end a text uses, so that a document is written back the way it was read.
enum class LineEnding { lf, crlf, cr };

constexpr std::string_view lineEndingText(LineEnding ending)
{
    switch (ending) {
    case LineEnding::crlf:
        return "\r\n";
    case LineEnding::cr:
        return "\r";
    case LineEnding::lf:
        break;
    }
    return "\n";
}
