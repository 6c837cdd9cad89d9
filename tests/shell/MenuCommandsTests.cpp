#include "shell/MenuCommands.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::string> textsOf(const QList<QAction*>& actions)
{
    std::vector<std::string> texts;
    for (const QAction* action : actions)
        texts.push_back(action->isSeparator() ? "---" : action->text().toStdString());
    return texts;
}

// The layers register in whatever order they load; the bar keeps its own order, and leaves out
// the menus and submenus nothing was registered for.
TEST(MenuCommandsTest, TheBarFollowsItsOwnOrderWhateverTheOrderOfRegistering)
{
    QMainWindow window;
    MenuCommands registry(window);
    const std::pair<MenuItem, const char*> registered[] = {
        {MenuItem::showAboutWindow, "About"},     {MenuItem::copyTableAsJSON, "JSON"}, {MenuItem::paste, "Paste"},
        {MenuItem::showNextTab, "Next Tab"},      {MenuItem::quit, "Quit"},            {MenuItem::undo, "Undo"},
        {MenuItem::showKeyboardShortcuts, "Keys"}, {MenuItem::newDocument, "New"},
    };
    for (const auto& [item, title] : registered)
        registry.add(item, new QAction(title, &registry));
    registry.add(MenuItem::cut, nullptr);

    const BuiltMenus menus = buildMenuBar(window, registry);
    EXPECT_EQ(textsOf(window.menuBar()->actions()), (std::vector<std::string>{"&File", "&Edit", "&View", "&Help"}));
    EXPECT_EQ(menus.table, nullptr);
    EXPECT_EQ(menus.settings, nullptr);
    EXPECT_EQ(textsOf(menus.file->actions()), (std::vector<std::string>{"New", "---", "Quit"}));
    EXPECT_EQ(textsOf(menus.edit->actions()),
              (std::vector<std::string>{"Undo", "---", "Paste", "---", "Copy Table As"}));
    const QMenu* copyAs = menus.edit->actions()[4]->menu();
    ASSERT_NE(copyAs, nullptr);
    EXPECT_EQ(textsOf(copyAs->actions()), std::vector<std::string>{"JSON"});
    EXPECT_EQ(textsOf(menus.help->actions()), (std::vector<std::string>{"Keys", "---", "About"}));
}

} // namespace
