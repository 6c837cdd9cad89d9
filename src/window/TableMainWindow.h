#pragma once

#include <QMainWindow>

#include <functional>

// A document's main window: tells its controller when it closes. Shown the first time, it is
// at least as wide as its toolbar needs to show every button, whatever font and style the
// desktop gives.
//
// A close check, when set, hears of every close before anything else does: when it answers
// false the window stays, and nobody else hears of the close (no question about unsaved
// changes is asked for a window that is not going to close).
class TableMainWindow : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    void setCloseCheck(std::function<bool()> mayClose);
    // The event filters of a window run the latest installed first: the check goes ahead of
    // every filter installed so far (those that ask about unsaved changes among them).
    void putCloseCheckFirst();

Q_SIGNALS:
    // The window has accepted a close.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool shownBefore_ = false;
    std::function<bool()> mayClose_;
};
