#pragma once

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <utility>

// The set operations of the export option sets, over a 64-bit signed raw value. Every result
// is made from its bits alone (Derived(rawValue)), so fields beyond the bits start afresh in
// it; equality compares the bits only.
template <class Derived>
struct RenderOptionSet {
    std::int64_t rawValue = 0;

    constexpr RenderOptionSet() = default;
    constexpr explicit RenderOptionSet(std::int64_t bits) : rawValue(bits) {}

    // The union of the members.
    static Derived of(std::initializer_list<Derived> members)
    {
        std::int64_t bits = 0;
        for (const auto& member : members)
            bits |= member.rawValue;
        return Derived(bits);
    }

    bool contains(const Derived& member) const { return (member.rawValue & ~rawValue) == 0; }
    bool isEmpty() const { return rawValue == 0; }
    bool isSubset(const Derived& other) const { return (rawValue & ~other.rawValue) == 0; }
    bool isSuperset(const Derived& other) const { return other.isSubset(self()); }
    bool isDisjoint(const Derived& other) const { return (rawValue & other.rawValue) == 0; }

    Derived united(const Derived& other) const { return Derived(rawValue | other.rawValue); }
    Derived intersection(const Derived& other) const { return Derived(rawValue & other.rawValue); }
    Derived symmetricDifference(const Derived& other) const { return Derived(rawValue ^ other.rawValue); }
    Derived subtracting(const Derived& other) const { return Derived(rawValue & ~other.rawValue); }
    void formUnion(const Derived& other) { self() = united(other); }
    void formIntersection(const Derived& other) { self() = intersection(other); }
    void formSymmetricDifference(const Derived& other) { self() = symmetricDifference(other); }
    void subtract(const Derived& other) { self() = subtracting(other); }

    // Whether the member was new, and the member as it stands in the set afterwards. A member
    // already present leaves the set untouched.
    std::pair<bool, Derived> insert(const Derived& member)
    {
        Derived present = intersection(member);
        if (present == member)
            return {false, present};
        formUnion(member);
        return {true, member};
    }
    // The part of the member that was present, or none (the set untouched) when no part was.
    std::optional<Derived> remove(const Derived& member)
    {
        Derived present = intersection(member);
        if (present.isEmpty())
            return std::nullopt;
        subtract(member);
        return present;
    }
    // Adds the member; the part of it that was present already, or none.
    std::optional<Derived> update(const Derived& member)
    {
        Derived present = intersection(member);
        formUnion(member);
        return present.isEmpty() ? std::nullopt : std::optional<Derived>(present);
    }

    friend bool operator==(const Derived& a, const Derived& b) { return a.rawValue == b.rawValue; }

private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};
