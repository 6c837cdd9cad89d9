#pragma once

#include <optional>
#include <string>
#include <string_view>

// A number written with a decimal comma ("1,5", as many spreadsheets copy it) as the same number
// with a decimal point ("1.5"): the text's one comma becomes a point when the text holds no point.
// None for a text with no comma, with a point as well ("1,234.5") or with a second comma: those
// are no number written with a decimal comma.
std::optional<std::string> withDecimalPoint(std::string_view text);
