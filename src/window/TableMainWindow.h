#pragma once

#include <QMainWindow>

#include <functional>

// A document's main window: tells its controller when it closes.
class TableMainWindow : public QMainWindow {
public:
    explicit TableMainWindow(std::function<void()> willClose) : willClose_(std::move(willClose)) {}

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    std::function<void()> willClose_;
};
