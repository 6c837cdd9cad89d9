#include "shell/TextEmailer.h"

#include "shell/Logger.h"

TextEmailer::TextEmailer(AppInfo info, OpensURLs& urls, Logger& logger)
    : info_(std::move(info)), urls_(urls), logger_(logger)
{
}

void TextEmailer::emailReport(const std::string& text)
{
    const std::string url = reportMailtoURL(info_.supportEmail, reportSubject(info_), text);
    if (!urls_.openURL(url))
        logger_.error("No mail program opened the error report");
}

std::string reportSubject(const AppInfo& info)
{
    std::string subject = "Report for " + info.name;
    std::string version;
    if (!info.version.empty())
        version = "v" + info.version;
    if (!info.build.empty())
        version += (version.empty() ? "b" : " b") + info.build;
    if (!version.empty())
        subject += "  (" + version + ")";
    return subject;
}

std::string percentEncoded(const std::string& text, std::size_t maximumLength)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    auto isUnreserved = [](unsigned char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
               c == '.' || c == '_' || c == '~';
    };
    auto isContinuation = [](unsigned char c) { return (c & 0xC0) == 0x80; };

    std::string encoded;
    std::size_t characterStart = 0; // where the encoding of the current character began
    for (unsigned char c : text) {
        if (!isContinuation(c))
            characterStart = encoded.size();
        if (isUnreserved(c)) {
            encoded += char(c);
        } else {
            encoded += '%';
            encoded += hex[c >> 4];
            encoded += hex[c & 0xF];
        }
        if (encoded.size() > maximumLength) {
            encoded.resize(characterStart);
            break;
        }
    }
    return encoded;
}

std::string reportMailtoURL(const std::string& address, const std::string& subject, const std::string& body)
{
    return "mailto:" + address + "?subject=" + percentEncoded(subject) +
           "&body=" + percentEncoded(body, maximumEncodedBodyLength);
}
