#pragma once

#include <QObject>

class QAction;
class ShowsRowNumbers;

// The two menu items for the row-number column, "Show Row Numbers" and "Hide Row Numbers",
// of which only the one that makes sense for the followed window is visible. The followed
// window reports every change through its handler; only one window at a time carries the
// toggle's handler, and the items keep their last visibility while no window is followed.
class RowNumbersMenuToggle : public QObject {
public:
    explicit RowNumbersMenuToggle(QObject* parent = nullptr);
    ~RowNumbersMenuToggle() override;

    QAction* showRowNumbersItem() const { return showItem_; }
    QAction* hideRowNumbersItem() const { return hideItem_; }

    // Not owned; the window must not outlive the toggle's following it without a call with
    // none (or another window) first.
    void setKeyWindowController(ShowsRowNumbers* controller);
    ShowsRowNumbers* keyWindowController() const { return keyWindowController_; }

    void update(bool showsRowNumbers);

private:
    QAction* showItem_;
    QAction* hideItem_;
    ShowsRowNumbers* keyWindowController_ = nullptr;
};
