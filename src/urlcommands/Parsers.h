#pragma once

#include "urlcommands/ActionParser.h"
#include "urlcommands/Conversion.h"

#include <tuple>
#include <type_traits>

// Parsers composed from parsers and functions. Each piece holds what it composes and runs it
// in parse(); errors pass through unchanged (only a one-of looks at them, see OneOf.h).

// Always throws its error.
template <class In, Action Out>
struct Fail {
    using Input = In;
    using Output = Out;

    ActionParsingError error;

    Out parse(const In&) const { throw error; }
};

// Ignores its input and gives what its generator makes.
template <class Generator>
struct Just {
    using Input = std::tuple<>;
    using Output = std::invoke_result_t<const Generator&>;

    Generator generator;

    Output parse(const Input&) const { return generator(); }
};
template <class Generator>
Just(Generator) -> Just<Generator>;

namespace Parsers {

template <ActionParser Upstream, ActionParser Downstream>
    requires std::convertible_to<typename Upstream::Output, typename Downstream::Input>
struct FlatMap {
    using Input = typename Upstream::Input;
    using Output = typename Downstream::Output;

    Upstream upstream;
    Downstream downstream;

    Output parse(const Input& input) const { return downstream.parse(upstream.parse(input)); }
};

// Makes a fresh downstream parser for every parse, before the upstream runs.
template <ActionParser Upstream, class DownstreamFactory>
struct LazyFlatMap {
    using Downstream = std::invoke_result_t<const DownstreamFactory&>;
    using Input = typename Upstream::Input;
    using Output = typename Downstream::Output;

    Upstream upstream;
    DownstreamFactory downstreamFactory;

    Output parse(const Input& input) const
    {
        const Downstream downstream = downstreamFactory();
        return downstream.parse(upstream.parse(input));
    }
};

template <ActionParser Upstream, class Transform>
struct Map {
    using Input = typename Upstream::Input;
    using Output = std::invoke_result_t<const Transform&, const typename Upstream::Output&>;

    Upstream upstream;
    Transform transform;

    Output parse(const Input& input) const { return transform(upstream.parse(input)); }
};

template <ActionParser Upstream, Conversion C>
struct MapConversion {
    using Input = typename Upstream::Input;
    using Output = typename C::Output;

    Upstream upstream;
    C conversion;

    Output parse(const Input& input) const { return conversion.apply(upstream.parse(input)); }
};

} // namespace Parsers

// Building pieces from a parser; the parser itself stays as it is.

// The downstream is made once, now.
template <ActionParser P, class DownstreamFactory>
auto flatMap(const P& parser, const DownstreamFactory& makeDownstream)
{
    return Parsers::FlatMap<P, std::invoke_result_t<const DownstreamFactory&>>{parser, makeDownstream()};
}

// The downstream is made anew at every parse.
template <ActionParser P, class DownstreamFactory>
auto lazyFlatMap(const P& parser, DownstreamFactory makeDownstream)
{
    return Parsers::LazyFlatMap<P, DownstreamFactory>{parser, std::move(makeDownstream)};
}

template <ActionParser P, class Transform>
auto map(const P& parser, Transform transform)
{
    return Parsers::Map<P, Transform>{parser, std::move(transform)};
}

template <ActionParser P, class Transform>
auto tryMap(const P& parser, Transform transform)
{
    using Out = std::invoke_result_t<const Transform&, const typename P::Output&>;
    using C = ThrowingConversion<typename P::Output, Out>;
    return Parsers::MapConversion<P, C>{parser, C{std::move(transform)}};
}

template <ActionParser P, Conversion C>
auto mapConversion(const P& parser, C conversion)
{
    return Parsers::MapConversion<P, C>{parser, std::move(conversion)};
}

// Holds a value and hands out copies.
template <class T>
struct Lazy {
    T base;

    T value() const { return base; }
};
