#include "shell/WebPages.h"

std::optional<std::string> webPageURL(const AppInfo& info, const std::string& path)
{
    if (info.webHost.empty())
        return std::nullopt;
    return "https://" + info.webHost + path;
}

std::string feedbackURL(const AppInfo& info) { return "mailto:" + info.supportEmail; }
