#pragma once

#include <cassert>
#include <compare>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

// A 1-based position of a column or a row. 0 never names a column or row.
struct Index {
    std::uint64_t value = 1;

    constexpr Index() = default;
    constexpr explicit Index(std::uint64_t v) : value(v) { assert(v >= 1); }

    static constexpr Index first() { return Index(1); }
    static std::optional<Index> from(std::uint64_t v) { return v == 0 ? std::nullopt : std::optional(Index(v)); }
    static std::optional<Index> fromSigned(std::int64_t v) { return v <= 0 ? std::nullopt : std::optional(Index(std::uint64_t(v))); }
    // From a 0-based position.
    static std::optional<Index> fromOffset(std::int64_t offset) { return offset < 0 ? std::nullopt : std::optional(Index(std::uint64_t(offset) + 1)); }

    std::int64_t offset() const { return std::int64_t(value) - 1; }
    Index next() const { return Index(value + 1); }
    std::optional<Index> previous() const { return from(value - 1); }
    std::int64_t distance(Index to) const { return std::int64_t(to.value) - std::int64_t(value); }
    Index advanced(std::int64_t by) const { return Index(std::uint64_t(std::int64_t(value) + by)); }

    friend Index operator+(Index i, std::uint64_t count) { return Index(i.value + count); }
    friend Index operator+(std::uint64_t count, Index i) { return Index(i.value + count); }
    friend constexpr auto operator<=>(Index, Index) = default;

    // "#3"
    std::string text() const { return "#" + std::to_string(value); }
};

template <> struct std::hash<Index> {
    std::size_t operator()(Index i) const noexcept { return std::hash<std::uint64_t>{}(i.value); }
};

// A count of columns or rows; iterates as the indexes 1 ... count.
struct Dimension {
    std::uint64_t value = 0;

    constexpr Dimension() = default;
    constexpr explicit Dimension(std::uint64_t v) : value(v) {}

    static constexpr Dimension zero() { return Dimension(0); }
    static constexpr Dimension one() { return Dimension(1); }
    static std::optional<Dimension> fromSigned(std::int64_t v) { return v < 0 ? std::nullopt : std::optional(Dimension(std::uint64_t(v))); }

    std::optional<Index> lastIndex() const { return Index::from(value); }
    bool isExceeded(Index i) const { return i.value > value; }
    Dimension incremented() const { return Dimension(value + 1); }
    Dimension decremented() const { assert(value > 0); return Dimension(value - 1); }
    friend Dimension operator+(Dimension a, Dimension b) { return Dimension(a.value + b.value); }
    friend constexpr auto operator<=>(Dimension, Dimension) = default;

    std::string text() const { return std::to_string(value); }

    class iterator {
    public:
        using value_type = Index;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        explicit iterator(std::uint64_t v) : v_(v) {}
        Index operator*() const { return Index(v_); }
        iterator& operator++() { ++v_; return *this; }
        iterator operator++(int) { auto c = *this; ++v_; return c; }
        bool operator==(const iterator&) const = default;
    private:
        std::uint64_t v_ = 1;
    };
    iterator begin() const { return iterator(1); }
    iterator end() const { return iterator(value + 1); }
};
