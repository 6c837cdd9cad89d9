#pragma once

#include "shell/Logger.h"
#include "shell/ReportEmailer.h"

#include <QUrl>
#include <QUrlQuery>

#include <string>
#include <vector>

// Keeps what is logged.
class RecordingLogger : public Logger {
public:
    struct Line {
        LogLevel level;
        std::string message;
    };
    void log(LogLevel level, std::string_view message) override { lines.push_back({level, std::string(message)}); }
    std::vector<Line> lines;
};

class RecordingURLOpener : public OpensURLs {
public:
    bool openURL(const std::string& url) override
    {
        urls.push_back(url);
        return succeeds;
    }
    std::vector<std::string> urls;
    bool succeeds = true;
};

class RecordingEmailer : public ReportEmailer {
public:
    using ReportEmailer::emailReport;
    void emailReport(const std::string& text) override { texts.push_back(text); }
    std::vector<std::string> texts;
};

// A query item of a URL as a mail program reads it.
inline std::string decodedQueryItem(const std::string& url, const char* name)
{
    const QUrlQuery query(QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode));
    return query.queryItemValue(QString::fromLatin1(name), QUrl::FullyDecoded).toStdString();
}
