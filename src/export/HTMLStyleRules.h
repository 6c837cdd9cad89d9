#pragma once

#include "model/ColumnMetadata.h"

#include <string>
#include <string_view>
#include <vector>

// The CSS text-align value of a column: "left" (also for unspecified), "right" or "center".
std::string_view cssTextAlign(Alignment alignment);

// What the style block of one table says: the alignment value of every column, in column
// order, and optionally alternating row backgrounds.
struct HTMLStyleRules {
    std::string className;
    std::vector<std::string> alignments;
    bool alternatingRowStyles = false;
    std::string oddRowBackground;
    std::string evenRowBackground;

    // One-property rules, one per line: for column n, ".K th:nth-child(n) { text-align: V }"
    // and the same for td, then an empty line; with alternating rows the odd and even "tr"
    // background rules and an empty line.
    std::string text() const;
};
