#pragma once

#include <string>
#include <string_view>
#include <vector>

// Renderers hand out lines without line terminators; callers that need one text join them.

// The lines joined with "\n", none after the last.
std::string joinedLines(const std::vector<std::string>& lines);
// The text split at every "\n", empty pieces kept.
std::vector<std::string> splitLines(std::string_view text);
