#pragma once

#include <string>
#include <string_view>
#include <vector>

// Renderers hand out lines without line terminators; callers that need one text join them
// (text::joinedLines).

// The text split at every "\n", empty pieces kept.
std::vector<std::string> splitLines(std::string_view text);
