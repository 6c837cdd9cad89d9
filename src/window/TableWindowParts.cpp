#include "window/TableWindowParts.h"

#include "state/ChangeCell.h"
#include "state/TableAction.h"
#include "window/AddTablePopup.h"
#include "window/DocumentTabBar.h"
#include "window/GridView.h"
#include "window/NoContentView.h"
#include "window/TabBarController.h"
#include "window/TabStrip.h"
#include "window/TableMainWindow.h"
#include "window/WindowBackground.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

TableWindowParts::TableWindowParts(TableCellFontSizeController& fontSize) : window_(std::make_unique<TableMainWindow>())
{
    window_->resize(800, 560);
    followAppearanceWithWindowBackground(*window_);
    content_ = new QWidget(window_.get());
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabStrip_ = new QWidget(content_);
    auto* strip = new QHBoxLayout(tabStrip_);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    tabBar_ = new DocumentTabBar(tabStrip_);
    strip->addWidget(tabBar_, 1);
    paintAsTabStrip(*tabStrip_);
    addTabButton_ = new AddTabButton(tabStrip_);
    addTabButton_->setText(QStringLiteral("+"));
    addTabButton_->setToolTip(QObject::tr("Add a Table"));
    addTabButton_->setFixedHeight(static_cast<int>(tabBar_->tabSizeHint(0).height()));
    strip->addWidget(addTabButton_);
    tabStrip_->hide();
    layout->addWidget(tabStrip_);
    addTablePopup_ = new AddTablePopup(window_.get());
    QObject::connect(addTabButton_, &QToolButton::clicked, addTablePopup_, [this] { addTablePopup_->popUpBelow(*addTabButton_); });
    grid_ = new GridView(fontSize, selectionSource_, content_);
    layout->addWidget(grid_, 1);
    window_->setCentralWidget(content_);
    noContentView_ = new NoContentView(content_);
    tabBarController_ = new TabBarController(*tabStrip_, *tabBar_, dispatcher_, window_.get());
    QObject::connect(grid_, &GridView::cellEdited, grid_,
                     [this](Coordinates cell, const CellData& value) { dispatcher_.dispatch(TableAction(ChangeCell{cell, value})); });
}

// The window goes first: its widgets refer to the dispatcher and the selection source.
TableWindowParts::~TableWindowParts() { window_.reset(); }
