#include "urlcommands/URLComponentsParser.h"

#include <algorithm>

StringAction URLComponentsParser::parse(const URLComponents& components) const
{
    const auto& path = components.pathComponents;
    if (!components.host || path.size() < 2)
        throw ActionParsingError::failed();
    std::optional<std::string> object;
    if (path.size() > 2)
        object = path[2];
    std::optional<Payload> payload;
    if (components.queryItems) {
        payload.emplace();
        for (const auto& item : *components.queryItems)
            (*payload)[item.name] = item.value;
    }
    return StringAction(Module(*components.host), path[0], path[1], std::move(object), std::move(payload));
}

bool hasURLCommandScheme(std::string_view text)
{
    const auto colon = text.find(':');
    return colon == urlCommandScheme.size() &&
           std::equal(urlCommandScheme.begin(), urlCommandScheme.end(), text.begin(),
                      [](char a, char b) { return a == (b | 0x20); });
}

StringAction parseURLCommand(std::string_view text)
{
    const auto components = URLComponents::parse(text);
    if (!components)
        throw ActionParsingError::failed();
    return URLComponentsParser().parse(*components);
}
