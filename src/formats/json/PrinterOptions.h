#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>

namespace json {

// How the JSON printers lay out their text: a set of option bits (bit 0 asks
// for pretty printing, no other bit has a meaning yet) with one indentation
// step and the indentation of the current nesting level.
//
// The set operations work on the bits alone and make their result from the
// resulting bits, so a result carries the default indentation texts; code that
// needs other texts sets them after combining flags. Equality looks at the bits
// alone.
struct PrinterOptions {
    std::uint64_t rawValue = 0;
    std::string defaultIndentation = "  ";
    std::string indentation;

    PrinterOptions() = default;
    explicit PrinterOptions(std::uint64_t bits) : rawValue(bits) {}
    PrinterOptions(std::initializer_list<PrinterOptions> options);

    // The pretty-print option (bit 0) with the default indentation texts.
    static const PrinterOptions& prettyPrinted();

    bool isPrettyPrinted() const { return contains(prettyPrinted()); }

    // The options of the next nesting level: indentation grows by one step.
    PrinterOptions indented() const;

    bool contains(const PrinterOptions& member) const { return (member.rawValue & ~rawValue) == 0; }
    PrinterOptions united(const PrinterOptions& other) const { return PrinterOptions(rawValue | other.rawValue); }
    PrinterOptions intersection(const PrinterOptions& other) const { return PrinterOptions(rawValue & other.rawValue); }
    PrinterOptions symmetricDifference(const PrinterOptions& other) const { return PrinterOptions(rawValue ^ other.rawValue); }
    PrinterOptions subtracting(const PrinterOptions& other) const { return PrinterOptions(rawValue & ~other.rawValue); }

    // Whether member was new, and the member as it now stands in the set.
    std::pair<bool, PrinterOptions> insert(const PrinterOptions& member);
    // The part of member that was in the set, or nothing when none was.
    std::optional<PrinterOptions> remove(const PrinterOptions& member);
    // Adds member; returns the part of it that was already in the set, if any.
    std::optional<PrinterOptions> update(const PrinterOptions& member);
    void formUnion(const PrinterOptions& other) { *this = united(other); }
    void formIntersection(const PrinterOptions& other) { *this = intersection(other); }
    void formSymmetricDifference(const PrinterOptions& other) { *this = symmetricDifference(other); }
    void subtract(const PrinterOptions& other) { *this = subtracting(other); }

    bool isSubset(const PrinterOptions& other) const { return (rawValue & ~other.rawValue) == 0; }
    bool isSuperset(const PrinterOptions& other) const { return other.isSubset(*this); }
    bool isDisjoint(const PrinterOptions& other) const { return (rawValue & other.rawValue) == 0; }
    bool isEmpty() const { return rawValue == 0; }

    friend bool operator==(const PrinterOptions& a, const PrinterOptions& b) { return a.rawValue == b.rawValue; }
};

} // namespace json
