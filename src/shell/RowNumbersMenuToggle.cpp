#include "shell/RowNumbersMenuToggle.h"

#include "shell/ShowsRowNumbers.h"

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
        keyWindowController_->setShowsRowNumbersHandler({});
    keyWindowController_ = controller;
    if (!controller)
        return;
    controller->setShowsRowNumbersHandler([this](bool shows) { update(shows); });
    update(controller->showRowNumbers());
}

void RowNumbersMenuToggle::update(bool showsRowNumbers)
{
    showItem_->setVisible(!showsRowNumbers);
    hideItem_->setVisible(showsRowNumbers);
}
