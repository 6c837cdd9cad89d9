#include "window/WindowToolbar.h"

#include "window/ToolbarIcons.h"
#include "window/WindowCommands.h"

#include <QAction>
#include <QActionGroup>
#include <QMainWindow>
#include <QSizePolicy>
#include <QToolBar>
#include <QToolButton>

namespace {

void addSpace(QToolBar& toolbar, bool flexible)
{
    auto* space = new QWidget(&toolbar);
    if (flexible)
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    else
        space->setFixedWidth(12);
    toolbar.addWidget(space);
}

} // namespace

QToolBar* makeWindowToolbar(QMainWindow& window, const WindowCommands& commands, QAction* toggleRowNumbers)
{
    auto* toolbar = new QToolBar(QObject::tr("Toolbar"), &window);
    toolbar->setObjectName(QStringLiteral("windowToolbar"));
    toolbar->setMovable(false);
    toolbar->setFloatable(false);
    toolbar->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    toolbar->setIconSize(QSize(24, 24));
    // Small labels, so that every button fits the window's first width.
    QFont font = toolbar->font();
    font.setPointSizeF(font.pointSizeF() * 0.8);
    toolbar->setFont(font);

    const CommandTitles rowNumbers = commandTitles(TableCommand::toggleRowNumbers);
    toggleRowNumbers->setIcon(toolbarIcon(TableCommand::toggleRowNumbers));
    toggleRowNumbers->setIconText(QObject::tr(rowNumbers.toolbarLabel));
    toggleRowNumbers->setToolTip(QObject::tr(rowNumbers.menuTitle));
    toolbar->addAction(toggleRowNumbers);
    auto add = [&](std::initializer_list<TableCommand> group) {
        for (const TableCommand command : group)
            toolbar->addAction(commands.action(command));
    };
    toolbar->addSeparator();
    add({TableCommand::insertColumnBefore, TableCommand::insertColumnAfter, TableCommand::appendColumn});
    add({TableCommand::removeColumn});
    addSpace(*toolbar, false);
    add({TableCommand::insertRowAbove, TableCommand::insertRowBelow, TableCommand::appendRow});
    add({TableCommand::removeRow});
    addSpace(*toolbar, true);
    add({TableCommand::alignColumnLeft, TableCommand::alignColumnCenter, TableCommand::alignColumnRight,
         TableCommand::removeColumnAlignment});
    toolbar->addSeparator();
    add({TableCommand::prune});
    window.addToolBar(Qt::TopToolBarArea, toolbar);
    if (auto* overflow = toolbar->findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button")))
        overflow->setIcon(toolbarOverflowIcon());
    return toolbar;
}
