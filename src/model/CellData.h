#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

// The value of one cell: text, a boolean, an integer, a double, empty or null.
// Every cell for which nothing is stored reads as empty; empty and null are different values.
class CellData {
public:
    // The cases in their fixed order; `integer` and `real` are the int and double cases.
    enum class Kind : std::uint8_t { text, boolean, integer, real, empty, null };

    CellData() : value_(Empty{}) {}

    static CellData text(std::string s) { return CellData(std::move(s)); }
    static CellData boolean(bool b) { return CellData(b); }
    static CellData integer(std::int64_t i) { return CellData(i); }
    static CellData real(double d) { return CellData(d); }
    static CellData empty() { return CellData(); }
    static CellData null() { return CellData(Null{}); }
    // empty for a text that is empty or only whitespace; otherwise the text unchanged.
    static CellData fromText(std::string_view text);

    Kind kind() const { return Kind(value_.index()); }
    bool isText() const { return kind() == Kind::text; }
    bool isEmpty() const { return kind() == Kind::empty; }
    bool isNull() const { return kind() == Kind::null; }

    const std::string& textValue() const { return std::get<std::string>(value_); }
    bool boolValue() const { return std::get<bool>(value_); }
    std::int64_t intValue() const { return std::get<std::int64_t>(value_); }
    double doubleValue() const { return std::get<double>(value_); }

    // The one text form of a value: grid, copy commands and every text writer.
    std::string displayText() const;
    // A value of the same kind built from an edited text.
    CellData converting(std::string_view editedText) const;
    // The blank value of the same kind; empty and null stay as they are.
    CellData cleared() const;
    bool hasContent() const { return kind() != Kind::empty && kind() != Kind::null; }

    // The form shown in the action log: 'abc', true, 42i, 2.5d, (Empty), (null).
    std::string debugText() const;

    // Same case and equal payloads; texts by canonical equivalence, doubles by IEEE equality.
    friend bool operator==(const CellData& a, const CellData& b);

private:
    struct Empty {};
    struct Null {};
    using Value = std::variant<std::string, bool, std::int64_t, double, Empty, Null>;

    explicit CellData(std::string s) : value_(std::move(s)) {}
    explicit CellData(bool b) : value_(b) {}
    explicit CellData(std::int64_t i) : value_(i) {}
    explicit CellData(double d) : value_(d) {}
    explicit CellData(Null n) : value_(n) {}

    Value value_;
};

namespace celltext {
inline constexpr std::string_view trueText = "\u2611\uFE0F true";
inline constexpr std::string_view falseText = "\u2B1C\uFE0F false";
} // namespace celltext
