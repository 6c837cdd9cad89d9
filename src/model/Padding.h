#pragma once

#include "model/Area.h"

// Rows added above and below, and columns added before and after a table's contents.
struct Padding {
    std::uint64_t top = 0;
    std::uint64_t bottom = 0;
    std::uint64_t leading = 0;
    std::uint64_t trailing = 0;

    // Padding that moves the cells by a non-negative offset.
    static Padding fromOffset(CoordinatesOffset offset);
    // The padding that restores a table of the given size after the area was cut out of it.
    static std::optional<Padding> fromCutout(const Area& cutout, const TableSize& size);

    CoordinatesOffset offset() const { return {std::int64_t(leading), std::int64_t(top)}; }
    std::uint64_t vertical() const { return top + bottom; }
    std::uint64_t horizontal() const { return leading + trailing; }
    // Where the unpadded contents sit in a table of the padded size; none when nothing is left.
    std::optional<Area> contentArea(const TableSize& paddedSize) const;

    friend bool operator==(const Padding&, const Padding&) = default;

    // "(←0 ↑1 →2 ↓0)"
    std::string text() const;
};
