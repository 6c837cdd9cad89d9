#pragma once

#include "formats/Escaping.h"
#include "model/Table.h"

#include <optional>

// A table's caption as a format writes it. Views the table: it must outlive the view.
class EscapedCaptioned {
public:
    explicit EscapedCaptioned(const Table& table) : table_(table) {}

    // The caption escaped as a caption; none when the table has none (an empty caption stays
    // an empty text).
    std::optional<std::string> escapedCaption(const Escaping& escaping) const
    {
        const auto& caption = table_.caption();
        if (!caption)
            return std::nullopt;
        return escaping.escape(*caption, EscapingPart::caption);
    }

private:
    const Table& table_;
};
