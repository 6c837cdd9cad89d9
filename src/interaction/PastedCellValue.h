#pragma once

#include "model/CellData.h"

#include <optional>
#include <string_view>

// The value plain text pasted into a cell stores, read as the kind of the value the cell holds:
// a text as it is; an integer from an optional sign and decimal digits that fit 64 bits; a
// double from a decimal number, with a decimal comma as typed into a cell ("7,5"), or the words
// a double shows (such as "inf"); a boolean from the text it shows or "true" / "false"; an empty
// cell takes the text (nothing when it is blank); a null cell takes the text unless it is
// "null". None when the text does not read as the kind: pasting "abc" into a number must not
// store 0.
std::optional<CellData> pastedValue(const CellData& current, std::string_view text);

// The text of a pasted block that holds one cell: one line and one field, with or without the
// line end after it (a single spreadsheet cell arrives as "88\n"). None for a block of several
// cells. Such a block is pasted as plain text, so that it keeps the cell's kind.
std::optional<std::string_view> singleCellText(std::string_view tabularText);
