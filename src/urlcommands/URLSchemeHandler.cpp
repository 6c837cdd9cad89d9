#include "urlcommands/URLSchemeHandler.h"

#include "urlcommands/URLComponentsParser.h"

URLSchemeHandler URLSchemeHandler::withActionHandler(ActionHandler handler, FallbackHandler fallback)
{
    return URLSchemeHandler([handler = std::move(handler)](const ParseFunction& parse) { parse(handler); },
                            std::move(fallback));
}

void URLSchemeHandler::handle(std::string_view url) const
{
    auto components = URLComponents::parse(url);
    bool used = false;
    if (components) {
        try {
            // The action parser may keep the parse function beyond this call.
            actionParser_([components = *components](const ActionHandler& handler) {
                handler(URLComponentsParser().parse(components));
            });
            used = true;
        } catch (...) {
        }
    }
    if (!used && fallback_)
        fallback_(url);
}
