#pragma once

#include "shell/AppInfo.h"
#include "shell/ReportEmailer.h"

class Logger;

// Composes the report as a draft in the user's mail program through a "mailto:" URL addressed
// to the support address.
class TextEmailer : public ReportEmailer {
public:
    TextEmailer(AppInfo info, OpensURLs& urls, Logger& logger);

    using ReportEmailer::emailReport;
    void emailReport(const std::string& text) override;

private:
    AppInfo info_;
    OpensURLs& urls_;
    Logger& logger_;
};

// "Report for NAME  (vVERSION bBUILD)"; each of version and build only when known.
std::string reportSubject(const AppInfo& info);

// Mail programs are handed the URL on a command line; a longer body is cut at a whole character.
inline constexpr std::size_t maximumEncodedBodyLength = 16000;

// "mailto:ADDRESS?subject=...&body=..." with subject and body percent-encoded each on its own,
// so that "&", "=" or "+" in them stay text.
std::string reportMailtoURL(const std::string& address, const std::string& subject, const std::string& body);

// Every byte but letters, digits and "-._~" as %XX.
std::string percentEncoded(const std::string& text, std::size_t maximumLength = std::string::npos);
