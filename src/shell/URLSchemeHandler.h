#pragma once

#include <functional>
#include <string>

// Receives the application's "coravelle:" URLs and hands each to the action handler. The
// application keeps it for the whole run.
class URLSchemeHandler {
public:
    using ActionHandler = std::function<void(const std::string& url)>;

    explicit URLSchemeHandler(ActionHandler handleAction) : handleAction_(std::move(handleAction)) {}

    void handle(const std::string& url) const
    {
        if (handleAction_)
            handleAction_(url);
    }

private:
    ActionHandler handleAction_;
};
