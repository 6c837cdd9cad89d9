#pragma once

#include "shell/ReportEmailer.h"

// Opens URLs with the desktop's default program for their scheme.
class DesktopURLOpener : public OpensURLs {
public:
    bool openURL(const std::string& url) override;
};
