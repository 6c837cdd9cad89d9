#pragma once

#include <QWidget>

class BundledPageView;
class Logger;
class OpensURLs;

// The bundled help page of the keyboard shortcuts, in a window of its own that is made once
// and shown again on every request.
class KeyboardShortcutsWindow : public QWidget {
public:
    static QString defaultPagePath();

    KeyboardShortcutsWindow(OpensURLs& urls, Logger& logger, const QString& pagePath = defaultPagePath());

    // Shows the window in front, scrolled to the anchor.
    void showAnchor(const QString& anchor);
    BundledPageView* page() const { return page_; }

private:
    BundledPageView* page_;
};
