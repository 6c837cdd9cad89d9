#pragma once

#include <QTextBrowser>

#include <functional>

class Logger;
class OpensURLs;

// A page bundled with the program, in a text browser that runs no script. Its colours follow
// the window's palette, light or dark, and change with it; a link to a place in the page
// scrolls there, web and mail links (http, https, mailto) open in the desktop's programs, and
// every other link is refused with a log line.
class BundledPageView : public QTextBrowser {
public:
    BundledPageView(OpensURLs& urls, Logger& logger, QWidget* parent = nullptr);

    enum class LoadResult { loaded, missing, unreadable };
    // Reads the page (a resource path or a file); `fillIn` may complete its text. A page that
    // is not UTF-8 counts as unreadable.
    LoadResult loadPage(const QString& path, const std::function<QString(const QString&)>& fillIn = {});
    bool isPageLoaded() const { return !html_.isEmpty(); }
    bool showsDarkAppearance() const { return dark_; }

    // What a link does; public for the About window's own link.
    void openLink(const QUrl& url);

protected:
    void changeEvent(QEvent* event) override;

private:
    void updateAppearance();

    OpensURLs& urls_;
    Logger& logger_;
    QString html_;
    bool dark_ = false;
};

// Dark when the text is lighter than its background.
bool isDarkPalette(const QPalette& palette);
