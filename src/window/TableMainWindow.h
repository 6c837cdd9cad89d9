#pragma once

#include <QMainWindow>

// A document's main window: tells its controller when it closes.
class TableMainWindow : public QMainWindow {
    Q_OBJECT
public:
    using QMainWindow::QMainWindow;

Q_SIGNALS:
    // The window has accepted a close.
    void closing();

protected:
    void closeEvent(QCloseEvent* event) override;
};
