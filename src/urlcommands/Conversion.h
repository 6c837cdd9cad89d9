#pragma once

#include <functional>

// A function object from Input to Output, as a parser's result transform.
template <class C>
concept Conversion = requires(const C& conversion, const typename C::Input& input) {
    { conversion.apply(input) } -> std::convertible_to<typename C::Output>;
};

template <class In, class Out, bool mayThrow>
struct FunctionConversion {
    using Input = In;
    using Output = Out;

    std::function<Out(const In&)> transform;

    Out apply(const In& input) const noexcept(!mayThrow) { return transform(input); }
};

// A transform that cannot fail.
template <class In, class Out>
using DirectConversion = FunctionConversion<In, Out, false>;
// A transform that may throw; its error passes unchanged.
template <class In, class Out>
using ThrowingConversion = FunctionConversion<In, Out, true>;
