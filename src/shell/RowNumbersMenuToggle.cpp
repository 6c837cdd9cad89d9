#include "shell/RowNumbersMenuToggle.h"

#include <QAction>

RowNumbersMenuToggle::RowNumbersMenuToggle(QObject* parent)
    : QObject(parent), showItem_(new QAction(tr("Show Row Numbers"), this)),
      hideItem_(new QAction(tr("Hide Row Numbers"), this))
{
    connect(showItem_, &QAction::triggered, this, [this] {
        if (keyWindowController_)
            keyWindowController_->setShowRowNumbers(true);
    });
    connect(hideItem_, &QAction::triggered, this, [this] {
        if (keyWindowController_)
            keyWindowController_->setShowRowNumbers(false);
    });
    update(false);
}

RowNumbersMenuToggle::~RowNumbersMenuToggle() { setKeyWindowController(nullptr); }

void RowNumbersMenuToggle::setKeyWindowController(ShowsRowNumbers* controller)
{
    if (keyWindowController_)
        disconnect(keyWindowController_, nullptr, this, nullptr);
    keyWindowController_ = controller;
    if (!controller)
        return;
    connect(controller, &ShowsRowNumbers::showRowNumbersChanged, this, &RowNumbersMenuToggle::update);
    update(controller->showRowNumbers());
}

void RowNumbersMenuToggle::update(bool showsRowNumbers)
{
    showItem_->setVisible(!showsRowNumbers);
    hideItem_->setVisible(showsRowNumbers);
}
