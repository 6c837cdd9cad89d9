#pragma once

#include <QMainWindow>

#include <functional>

// A document's main window: tells its controller when it closes. Shown the first time, it is
// at least as wide as its toolbar needs to show every button, whatever font and style the
// desktop gives.
//
// Every close, whoever asks for it (the Close key, Quit, the window system's close button),
// asks the one close check, when set: when it answers false the window stays, and nobody else
// hears of the close. Nothing else on the window handles a close.
class TableMainWindow : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

    void setCloseCheck(std::function<bool()> mayClose);

Q_SIGNALS:
    // The window has accepted a close.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
    std::function<bool()> mayClose_;
};
