#include "window/WindowMenus.h"

#include "shell/EditMenuItemTitle.h"
#include "shell/MenuCommands.h"
#include "window/TableWindowParts.h"
#include "window/WindowCommands.h"

#include <utility>

void registerWindowCommands(MenuCommands& registry, const WindowCommands& commands, const WindowActions& windowActions)
{
    const ClipboardActions& clipboard = commands.clipboard();
    const std::pair<MenuItem, QAction*> actions[] = {
        {MenuItem::undo, clipboard.undo},
        {MenuItem::redo, clipboard.redo},
        {MenuItem::cut, clipboard.cut},
        {MenuItem::copy, clipboard.copy},
        {MenuItem::paste, clipboard.paste},
        {MenuItem::pasteToReplaceTable, clipboard.pasteToReplaceTable},
        {MenuItem::copyTable, clipboard.copyTable},
        {MenuItem::copyTableAsMarkdown, clipboard.copyTableAsMarkdown},
        {MenuItem::copyTableAsTabular, clipboard.copyTableAsTabular},
        {MenuItem::copyTableAsHTML, clipboard.copyTableAsHTML},
        {MenuItem::copyTableAsLatex, clipboard.copyTableAsLatex},
        {MenuItem::copyTableAsJSON, clipboard.copyTableAsJSON},
        {MenuItem::clearSelectedCells, commands.action(TableCommand::clearSelectedCells)},
        {MenuItem::toggleEditingSelectedCell, windowActions.toggleEditingSelectedCell},
        {MenuItem::insertRowAbove, commands.action(TableCommand::insertRowAbove)},
        {MenuItem::insertRowBelow, commands.action(TableCommand::insertRowBelow)},
        {MenuItem::prependRow, commands.action(TableCommand::prependRow)},
        {MenuItem::appendRow, commands.action(TableCommand::appendRow)},
        {MenuItem::insertColumnBefore, commands.action(TableCommand::insertColumnBefore)},
        {MenuItem::insertColumnAfter, commands.action(TableCommand::insertColumnAfter)},
        {MenuItem::prependColumn, commands.action(TableCommand::prependColumn)},
        {MenuItem::appendColumn, commands.action(TableCommand::appendColumn)},
        {MenuItem::removeRow, commands.action(TableCommand::removeRow)},
        {MenuItem::removeColumn, commands.action(TableCommand::removeColumn)},
        {MenuItem::clearSelectedRow, commands.action(TableCommand::clearSelectedRow)},
        {MenuItem::clearSelectedColumn, commands.action(TableCommand::clearSelectedColumn)},
        {MenuItem::alignColumnLeft, commands.action(TableCommand::alignColumnLeft)},
        {MenuItem::alignColumnCenter, commands.action(TableCommand::alignColumnCenter)},
        {MenuItem::alignColumnRight, commands.action(TableCommand::alignColumnRight)},
        {MenuItem::removeColumnAlignment, commands.action(TableCommand::removeColumnAlignment)},
        {MenuItem::resizeTable, clipboard.resizeTable},
        {MenuItem::prune, commands.action(TableCommand::prune)},
        {MenuItem::renameTable, windowActions.renameTable},
        {MenuItem::showRowNumbers, windowActions.showRowNumbers},
        {MenuItem::hideRowNumbers, windowActions.hideRowNumbers},
        {MenuItem::showNextTab, windowActions.showNextTab},
        {MenuItem::showPreviousTab, windowActions.showPreviousTab},
        {MenuItem::increaseTextSize, windowActions.increaseTextSize},
        {MenuItem::decreaseTextSize, windowActions.decreaseTextSize},
        {MenuItem::resetTextSize, windowActions.resetTextSize},
    };
    for (const auto& [item, action] : actions)
        registry.add(item, action);
}

void keepEditingItemTitle(QMenu& edit, const WindowActions& windowActions)
{
    keepEditMenuItemTitle(edit, *windowActions.toggleEditingSelectedCell, *windowActions.fieldEditors);
}
