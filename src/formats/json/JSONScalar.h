#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace json {

struct JSONNull {
    friend bool operator==(JSONNull, JSONNull) = default;
};

// The value of one member of a flat object. JSONScalar owns its text;
// JSONScalarView refers to text held elsewhere (the document being read, or a
// table cell being written) and is what the streaming reader and writer pass
// around so that no scalar costs a heap allocation.
template <class Text>
class BasicJSONScalar {
public:
    // The cases in the order of the alternatives held.
    enum class Kind { boolean, double_, int_, string, null };
    using TextType = Text;

    BasicJSONScalar() = default; // null

    static BasicJSONScalar makeBoolean(bool value) { return BasicJSONScalar(Value(std::in_place_index<0>, value)); }
    static BasicJSONScalar makeDouble(double value) { return BasicJSONScalar(Value(std::in_place_index<1>, value)); }
    static BasicJSONScalar makeInt(std::int64_t value) { return BasicJSONScalar(Value(std::in_place_index<2>, value)); }
    static BasicJSONScalar makeString(Text value) { return BasicJSONScalar(Value(std::in_place_index<3>, std::move(value))); }
    static BasicJSONScalar makeNull() { return {}; }

    Kind kind() const { return static_cast<Kind>(value_.index()); }
    bool isNull() const { return kind() == Kind::null; }

    // Each accessor requires the matching kind.
    bool boolean() const { return std::get<0>(value_); }
    double doubleValue() const { return std::get<1>(value_); }
    std::int64_t intValue() const { return std::get<2>(value_); }
    const Text& string() const { return std::get<3>(value_); }

private:
    using Value = std::variant<bool, double, std::int64_t, Text, JSONNull>;

    explicit BasicJSONScalar(Value value) : value_(std::move(value)) {}

    Value value_{JSONNull{}};
};

using JSONScalar = BasicJSONScalar<std::string>;
using JSONScalarView = BasicJSONScalar<std::string_view>;

// Values of different kinds never compare equal (the int 1 is not the double
// 1.0); doubles compare as IEEE numbers (NaN equals nothing, 0.0 equals -0.0);
// strings compare under canonical equivalence.
bool operator==(const JSONScalar& a, const JSONScalar& b);

JSONScalarView viewOf(const JSONScalar& scalar);
JSONScalar ownedCopy(const JSONScalarView& scalar);

} // namespace json
