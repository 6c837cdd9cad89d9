#include "window/TableWindowParts.h"

#include "window/DocumentTabBar.h"
#include "window/GridView.h"
#include "window/NoContentView.h"
#include "window/TabBarController.h"
#include "window/TableMainWindow.h"

#include <QVBoxLayout>

TableWindowParts::TableWindowParts(TableCellFontSizeController& fontSize, std::function<void()> windowWillClose)
    : window_(std::make_unique<TableMainWindow>(std::move(windowWillClose)))
{
    window_->resize(800, 560);
    content_ = new QWidget(window_.get());
    auto* layout = new QVBoxLayout(content_);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tabBar_ = new DocumentTabBar(content_);
    tabBar_->hide();
    layout->addWidget(tabBar_);
    grid_ = new GridView(fontSize, selectionSource_, content_);
    layout->addWidget(grid_, 1);
    window_->setCentralWidget(content_);
    noContentView_ = new NoContentView(content_);
    tabBarController_ = new TabBarController(*tabBar_, dispatcher_, [this] { grid_->endEditing(); }, window_.get());
    grid_->setDispatch([this](const TableAction& action) { dispatcher_.dispatch(action); });
}

// The window goes first: its widgets refer to the dispatcher and the selection source.
TableWindowParts::~TableWindowParts() { window_.reset(); }
