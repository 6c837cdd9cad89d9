#pragma once

#include "shell/AppInfo.h"

#include <QWidget>

#include <filesystem>
#include <optional>

class BundledPageView;
class Logger;
class OpensURLs;
class QLabel;

// Where the program keeps its files, as this run found them.
struct AboutFolders {
    std::filesystem::path settingsFile;
    // None when the log is not written to disk.
    std::optional<std::filesystem::path> logFolder;
};

// The About window: the program's name and version, the bundled About page, and a link to the
// product's web site when one is configured. Made once and shown again on every About
// command. A page that is missing or cannot be read is logged, and the window stays closed
// when it is first to be shown.
class AboutWindow : public QWidget {
public:
    static QString defaultPagePath();

    AboutWindow(const AppInfo& info, OpensURLs& urls, Logger& logger, const QString& pagePath = defaultPagePath(),
                const AboutFolders& folders = {});

    // Shows the window in front; not the first time after its page failed to load.
    void presentWindow();

    BundledPageView* page() const { return page_; }
    QLabel* versionTextField() const { return versionTextField_; }
    QLabel* linkTextField() const { return linkTextField_; }

private:
    // False when the page is missing or cannot be read.
    bool loadCredits(const AppInfo& info, const AboutFolders& folders, Logger& logger, const QString& pagePath);

    BundledPageView* page_;
    QLabel* versionTextField_;
    QLabel* linkTextField_;
    bool closedOnLoad_ = false;
};

// The template with every "VVVV" replaced by the version, then every "BB" by the build; an
// unknown one (empty) shows as "?".
QString filledVersionText(QString versionTemplate, const AppInfo& info);
