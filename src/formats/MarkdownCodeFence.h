#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The opening line of a fenced code block: three or more backticks or tildes after at most
// three spaces. The lines after it, up to and with its closing line, are code: text of the
// document, never table lines, whatever pipes they hold. A fence that is never closed runs to
// the end of the document.
struct MarkdownCodeFence {
    char character = '`';
    std::size_t length = 3;

    // The fence a line opens, or none. What follows a backtick fence may hold no backtick: such
    // a line is inline code, not a fence.
    static std::optional<MarkdownCodeFence> opening(std::string_view line);
    // A run of at least `length` of the fence's character after at most three spaces, followed
    // by spaces and tabs only.
    bool isClosedBy(std::string_view line) const;
};
