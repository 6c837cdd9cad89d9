#include "urlcommands/URLSchemeHandler.h"

#include "urlcommands/URLComponentsParser.h"
#include "utilities/StandardErrorLog.h"
#include "utilities/VisibleText.h"

namespace {

// A URL is shown in the log at most this long.
constexpr std::size_t loggedURLLength = 300;

} // namespace

URLSchemeHandler::URLSchemeHandler(ActionHandler handler, FallbackHandler fallback)
    : handler_(std::move(handler)), fallback_(std::move(fallback))
{
}

void URLSchemeHandler::handle(std::string_view url) const
{
    const auto components = URLComponents::parse(url);
    if (!components) {
        fallback_(url, "not a URL");
        return;
    }
    std::optional<StringAction> action;
    try {
        action = URLComponentsParser().parse(*components);
    } catch (const ActionParsingError&) {
        fallback_(url, "not of the form scheme://module/subject/verb[/object][?query]");
        return;
    }
    try {
        handler_(*action);
    } catch (const std::exception& error) {
        fallback_(url, std::string("its command failed: ") + error.what());
    } catch (...) {
        fallback_(url, "its command failed");
    }
}

std::string URLSchemeHandler::unusedURLMessage(std::string_view url, const std::string& reason)
{
    return "URL not used (" + reason + "): " +
           visibletext::elidedInMiddle(visibletext::withVisibleControls(url), loggedURLLength);
}

void URLSchemeHandler::logUnusedURL(std::string_view url, const std::string& reason)
{
    logToStandardError(unusedURLMessage(url, reason));
}
