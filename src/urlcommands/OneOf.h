#pragma once

#include "urlcommands/ActionParser.h"

#include <type_traits>

namespace OneOfBuilder {

// Tries parser1, then parser2. Only `failed` lets the search go on; any other error (a
// `wrapping` one included) ends it and leaves wrapped, once more if it was wrapped already.
template <ActionParser P1, ActionParser P2>
    requires std::same_as<typename P1::Input, typename P2::Input> && std::same_as<typename P1::Output, typename P2::Output>
struct OneOf2 {
    using Input = typename P1::Input;
    using Output = typename P1::Output;

    P1 parser1;
    P2 parser2;

    Output parse(const Input& input) const
    {
        try {
            return parser1.parse(input);
        } catch (const ActionParsingError& error) {
            if (!error.isFailed())
                throw ActionParsingError::wrapping(std::current_exception());
        } catch (...) {
            throw ActionParsingError::wrapping(std::current_exception());
        }
        try {
            return parser2.parse(input);
        } catch (const ActionParsingError& error) {
            if (error.isFailed())
                throw ActionParsingError::failed();
            throw ActionParsingError::wrapping(std::current_exception());
        } catch (...) {
            throw ActionParsingError::wrapping(std::current_exception());
        }
    }
};

template <ActionParser P1, ActionParser P2>
OneOf2<P1, P2> buildBlock(P1 parser1, P2 parser2)
{
    return {std::move(parser1), std::move(parser2)};
}

} // namespace OneOfBuilder

// A parser made by a builder function, called once when the one-of is made:
//     OneOf([] { return OneOfBuilder::buildBlock(DeleteDefaultsParser(), ...); })
template <ActionParser P>
struct OneOf {
    using Input = typename P::Input;
    using Output = typename P::Output;

    template <class Builder>
        requires std::same_as<std::invoke_result_t<Builder>, P>
    explicit OneOf(Builder build) : parsers(build())
    {
    }

    P parsers;

    Output parse(const Input& input) const { return parsers.parse(input); }
};

template <class Builder>
OneOf(Builder) -> OneOf<std::invoke_result_t<Builder>>;
