#pragma once

#include <QMainWindow>

// A document's main window: tells its controller when it closes. Shown the first time, it is
// at least as wide as its toolbar needs to show every button, whatever font and style the
// desktop gives.
class TableMainWindow : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

Q_SIGNALS:
    // The window has accepted a close.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    bool shownBefore_ = false;
};
