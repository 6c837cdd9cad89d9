#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>

// A step of at most one cell on each axis; x is the column axis, y the row axis ("more" on y is down).
struct Direction {
    enum class Offset : std::int8_t { less = -1, same = 0, more = 1 };

    Offset offsetX = Offset::same;
    Offset offsetY = Offset::same;

    static std::optional<Offset> offsetFromRaw(std::int64_t raw)
    {
        if (raw < -1 || raw > 1)
            return std::nullopt;
        return Offset(raw);
    }
    // The sum of two steps on one axis, clamped to one step.
    static Offset add(Offset a, Offset b) { return Offset(std::clamp(int(a) + int(b), -1, 1)); }

    static constexpr Direction up() { return {Offset::same, Offset::less}; }
    static constexpr Direction down() { return {Offset::same, Offset::more}; }
    static constexpr Direction left() { return {Offset::less, Offset::same}; }
    static constexpr Direction right() { return {Offset::more, Offset::same}; }

    std::optional<Direction> opposite() const
    {
        if (*this == up()) return down();
        if (*this == down()) return up();
        if (*this == left()) return right();
        if (*this == right()) return left();
        return std::nullopt;
    }

    friend constexpr bool operator==(const Direction&, const Direction&) = default;
};
