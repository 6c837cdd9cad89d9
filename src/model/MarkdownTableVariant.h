#pragma once

#include <cstdint>
#include <string>

// The pipe style of a Markdown table: a set of two options (leading pipe = 1, trailing pipe = 2).
// A table without a style of its own reports -99 and is written with both pipes.
struct MarkdownTableVariant {
    std::int64_t rawValue = 3;

    static constexpr MarkdownTableVariant leadingPipe() { return {1}; }
    static constexpr MarkdownTableVariant trailingPipe() { return {2}; }
    static constexpr MarkdownTableVariant noPipes() { return {0}; }
    static constexpr MarkdownTableVariant bothPipes() { return {3}; }
    static constexpr MarkdownTableVariant defaultVariant() { return {3}; }
    static constexpr MarkdownTableVariant unspecified() { return {-99}; }

    bool contains(MarkdownTableVariant option) const { return (rawValue & option.rawValue) == option.rawValue; }
    bool isEmpty() const { return rawValue == 0; }
    MarkdownTableVariant unionWith(MarkdownTableVariant o) const { return {rawValue | o.rawValue}; }
    MarkdownTableVariant intersection(MarkdownTableVariant o) const { return {rawValue & o.rawValue}; }
    MarkdownTableVariant subtracting(MarkdownTableVariant o) const { return {rawValue & ~o.rawValue}; }
    MarkdownTableVariant symmetricDifference(MarkdownTableVariant o) const { return {rawValue ^ o.rawValue}; }
    void insert(MarkdownTableVariant o) { rawValue |= o.rawValue; }
    void remove(MarkdownTableVariant o) { rawValue &= ~o.rawValue; }
    bool isSubset(MarkdownTableVariant o) const { return (rawValue & ~o.rawValue) == 0; }
    bool isSuperset(MarkdownTableVariant o) const { return o.isSubset(*this); }

    bool hasLeadingPipe() const { return *this == unspecified() || contains(leadingPipe()); }
    bool hasTrailingPipe() const { return *this == unspecified() || contains(trailingPipe()); }
    // The number of outer pipes of one of the four combinations: 0, 1 or 2.
    int pipeCount() const { return int(rawValue & 1) + int((rawValue >> 1) & 1); }
    // "| body |", "| body", "body |" or "body".
    std::string wrapRow(const std::string& body) const
    {
        return (hasLeadingPipe() ? "| " : "") + body + (hasTrailingPipe() ? " |" : "");
    }

    friend constexpr bool operator==(MarkdownTableVariant, MarkdownTableVariant) = default;
};
