#pragma once

#include <QMainWindow>
#include <QPointer>

#include <functional>
#include <memory>

class QStackedWidget;

// The widgets of one document window, made when the window loads. The controller owns them;
// its parts hold one another by plain pointers since they live and die together.
class TableWindowParts {
public:
    explicit TableWindowParts(std::function<void()> windowWillClose);
    ~TableWindowParts();

    QMainWindow& window() const { return *window_; }

private:
    std::unique_ptr<QMainWindow> window_;
};
