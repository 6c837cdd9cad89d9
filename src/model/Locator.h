#pragma once

#include <cstdint>
#include <functional>

// The 0-based position of one table among a document's tables.
struct Locator {
    std::int64_t rawValue = 0;
    friend bool operator==(const Locator&, const Locator&) = default;
};

template <> struct std::hash<Locator> {
    std::size_t operator()(Locator l) const noexcept { return std::hash<std::int64_t>{}(l.rawValue); }
};
