#include "window/RowNumberColumn.h"

#include "shell/RowNumbersMenuToggle.h"
#include "window/GridView.h"
#include "window/WindowAction.h"

#include <QHeaderView>
#include <QMainWindow>

RowNumberColumn::RowNumberColumn(QMainWindow& window, GridView& grid)
    : grid_(grid), toggleAction_(addWindowAction(window, QObject::tr("Row Numbers"), {}, [this] { toggle(); })),
      menuToggle_(new RowNumbersMenuToggle(&window))
{
    toggleAction_->setCheckable(true);
    menuToggle_->setKeyWindowController(this);
}

RowNumberColumn::~RowNumberColumn() = default;

void RowNumberColumn::setShowRowNumbers(bool show)
{
    shown_ = show;
    grid_.verticalHeader()->setVisible(shown_);
    toggleAction_->setChecked(shown_);
    Q_EMIT showRowNumbersChanged(shown_);
}
