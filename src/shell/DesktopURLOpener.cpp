#include "shell/DesktopURLOpener.h"

#include <QDesktopServices>
#include <QUrl>

bool DesktopURLOpener::openURL(const std::string& url)
{
    // Already encoded: read strictly, so that no escape is decoded or added on the way.
    const QUrl parsed = QUrl::fromEncoded(QByteArray::fromStdString(url), QUrl::StrictMode);
    return parsed.isValid() && QDesktopServices::openUrl(parsed);
}
