#pragma once

#include "urlcommands/Action.h"
#include "urlcommands/ActionParsingError.h"

// Turns an Input into an action, or throws: ActionParsingError::failed() when the input does
// not fit, any other error when something went wrong.
template <class P>
concept ActionParser = requires(const P& parser, const typename P::Input& input) {
    { parser.parse(input) } -> std::convertible_to<typename P::Output>;
} && Action<typename P::Output>;
