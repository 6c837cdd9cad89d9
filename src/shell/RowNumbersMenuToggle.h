#pragma once

#include <QObject>
#include <QPointer>

#include "shell/ShowsRowNumbers.h"

class QAction;

// The two menu items for the row-number column, "Show Row Numbers" and "Hide Row Numbers",
// of which only the one that makes sense for the followed window is visible. The toggle hears
// the followed window's every change, and no other window's; the items keep their last
// visibility while no window is followed.
class RowNumbersMenuToggle : public QObject {
public:
    explicit RowNumbersMenuToggle(QObject* parent = nullptr);
    ~RowNumbersMenuToggle() override;

    QAction* showRowNumbersItem() const { return showItem_; }
    QAction* hideRowNumbersItem() const { return hideItem_; }

    // Not owned; a window that goes is no longer followed.
    void setKeyWindowController(ShowsRowNumbers* controller);
    ShowsRowNumbers* keyWindowController() const { return keyWindowController_; }

    void update(bool showsRowNumbers);

private:
    QAction* showItem_;
    QAction* hideItem_;
    QPointer<ShowsRowNumbers> keyWindowController_;
};
