#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// Where padding goes: before the text, after it, or split around it (the smaller half first).
enum class StringPadding { left, right, center };

// Pads the text to `length` Unicode scalars by repeating `pad` (length - scalar count) times.
std::string padString(std::string_view text, std::int64_t length, std::string_view pad, StringPadding alignment);
