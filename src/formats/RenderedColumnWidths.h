#pragma once

#include "formats/Escaping.h"
#include "model/Table.h"

#include <cstdint>
#include <optional>
#include <vector>

// The width of every column of a table as a text format writes it: the most characters
// (grapheme clusters) of any escaped cell display text or of the escaped heading, and at least
// the room a Markdown delimiter cell needs for the column's alignment (one hyphen plus its
// colons). Blank cells count as one space. The Markdown normaliser pads to these widths; the
// LaTeX renderer lines its columns up with them.
class RenderedColumnWidths {
public:
    RenderedColumnWidths() = default;
    explicit RenderedColumnWidths(std::vector<std::int64_t> columnWidths) : widths_(std::move(columnWidths)) {}
    RenderedColumnWidths(const Table& table, const Escaping& escaping);

    const std::vector<std::int64_t>& columnWidths() const { return widths_; }
    // None for a column beyond the widths.
    std::optional<std::int64_t> width(Index column) const;

    auto begin() const { return widths_.begin(); }
    auto end() const { return widths_.end(); }

    // The fewest characters of a delimiter cell: 1, 2 for left or right, 3 for center.
    static std::int64_t minimumWidth(Alignment alignment);

    friend bool operator==(const RenderedColumnWidths&, const RenderedColumnWidths&) = default;

private:
    std::vector<std::int64_t> widths_;
};
