#pragma once

#include "urlcommands/OneOf.h"
#include "urlcommands/StringAction.h"
#include "urlcommands/URLComponents.h"

#include <string_view>

// The URL grammar: scheme://module/subject/verb[/object][?name=value&...].
//   host           -> module, required, lower-cased
//   1st, 2nd piece -> subject, verb, required, as written
//   3rd piece      -> object, optional; later pieces are ignored
//   query items    -> payload, absent without "?"; a name without "=" has no value, and of
//                     names that come again the last one counts
// Scheme, user, password, port and fragment are not read.
struct URLComponentsParser {
    using Input = URLComponents;
    using Output = StringAction;

    // Throws ActionParsingError::failed() when the host, the subject or the verb is missing.
    StringAction parse(const URLComponents& components) const;

    // Reads the action and hands it to the one-of parser the builder makes.
    template <class OneOfBuilderFunction>
    auto parse(const URLComponents& components, OneOfBuilderFunction build) const
    {
        return OneOf(std::move(build)).parse(parse(components));
    }
};

inline constexpr std::string_view urlCommandScheme = "coravelle";

// True when the text starts with the scheme of this program's URL commands, in any case.
bool hasURLCommandScheme(std::string_view text);

// The text read as a URL and then by the URL grammar; throws ActionParsingError::failed() when
// the text is no URL or does not fit the grammar. The scheme is not looked at.
StringAction parseURLCommand(std::string_view text);
