#pragma once

#include "shell/AppInfo.h"

#include <optional>
#include <string>

// The product's web pages: "https://" + the configured host + the path ("/help/",
// "/release-notes/", "/roadmap/", "/"); none when no host is configured.
std::optional<std::string> webPageURL(const AppInfo& info, const std::string& path);

// A new message to the support address.
std::string feedbackURL(const AppInfo& info);
