#pragma once

#include <utility>
#include <variant>

namespace json {

// The result of a reader: either the value read or the reason it was refused.
// Readers report refusals this way instead of throwing because a refusal is an
// ordinary event inside the scalar choice (the integer reader gives way to the
// floating-point reader on every fraction), which must stay cheap.
template <class T, class E>
class Expected {
public:
    Expected(T value) : state_(std::in_place_index<0>, std::move(value)) {}
    Expected(E error) : state_(std::in_place_index<1>, error) {}

    bool ok() const { return state_.index() == 0; }
    explicit operator bool() const { return ok(); }

    const T& value() const { return std::get<0>(state_); }
    T& value() { return std::get<0>(state_); }
    E error() const { return std::get<1>(state_); }

private:
    std::variant<T, E> state_;
};

} // namespace json
