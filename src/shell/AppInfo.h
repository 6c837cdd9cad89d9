#pragma once

#include <string>

// What the application says about itself; fixed when the build is configured.
struct AppInfo {
    std::string name;
    std::string version;
    std::string build;
    std::string supportEmail;
    // The host of the product's web pages; empty when there is none.
    std::string webHost = {};
};

const AppInfo& applicationInfo();
