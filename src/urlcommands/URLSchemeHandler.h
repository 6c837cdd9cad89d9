#pragma once

#include "urlcommands/StringAction.h"

#include <functional>
#include <string>
#include <string_view>

// Receives the URL commands other programs send (as program arguments, handed on to the
// running instance), reads each into a StringAction and hands it to the action handler.
class URLSchemeHandler {
public:
    using ActionHandler = std::function<void(const StringAction&)>;
    // Told about every URL that cannot be used, and why ("not a URL", "not of the form ...", or
    // "its command failed" with the action handler's error).
    using FallbackHandler = std::function<void(std::string_view url, const std::string& reason)>;

    // Without a fallback, unused URLs are logged to standard error.
    explicit URLSchemeHandler(ActionHandler handler, FallbackHandler fallback = logUnusedURL);

    // Nothing reaches the sender: a URL that is no URL, does not parse, or whose handler fails
    // goes to the fallback.
    void handle(std::string_view url) const;

    // "URL not used (<reason>): <the URL, controls spelled out, elided>".
    static std::string unusedURLMessage(std::string_view url, const std::string& reason);
    static void logUnusedURL(std::string_view url, const std::string& reason);

private:
    ActionHandler handler_;
    FallbackHandler fallback_;
};
