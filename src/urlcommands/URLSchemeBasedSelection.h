#pragma once

#include "urlcommands/Action.h"

#include <cstdint>
#include <optional>

// The table and cell an open command asks for, through its query items "table" (0-based
// position among the document's tables), "row" and "column" (1-based), read as given: bounds
// are the window's business when it applies the selection.
struct URLSchemeBasedSelection {
    std::optional<std::int64_t> tableIndex;
    std::optional<std::int64_t> column;
    std::optional<std::int64_t> row;

    // An item counts when its name matches exactly and its value is a decimal integer (an
    // optional "+" or "-", then digits and nothing else) that fits 64 bits; otherwise its
    // field is absent.
    static URLSchemeBasedSelection fromQueryItems(const Payload& queryItems);

    friend bool operator==(const URLSchemeBasedSelection&, const URLSchemeBasedSelection&) = default;
};
