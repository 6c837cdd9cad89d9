#include "shell/EditMenuItemTitle.h"
#include "shell/RowNumbersMenuToggle.h"
#include "shell/ShowsRowNumbers.h"

#include <QAction>
#include <QMenu>
#include <QMetaMethod>

#include <gtest/gtest.h>

#include <memory>

namespace {

// A document window's row numbers as the window keeps them: every change is signalled.
class FakeWindow : public ShowsRowNumbers {
public:
    explicit FakeWindow(bool shows) : shows_(shows) {}
    bool showRowNumbers() const override { return shows_; }
    void setShowRowNumbers(bool show) override
    {
        shows_ = show;
        Q_EMIT showRowNumbersChanged(show);
    }
    // Whether anything hears the window's changes.
    bool hasHandler() const { return isSignalConnected(QMetaMethod::fromSignal(&ShowsRowNumbers::showRowNumbersChanged)); }

private:
    bool shows_;
};

// Which of the two items is visible: exactly one of them.
bool offersHide(const RowNumbersMenuToggle& toggle)
{
    EXPECT_NE(toggle.showRowNumbersItem()->isVisible(), toggle.hideRowNumbersItem()->isVisible());
    return toggle.hideRowNumbersItem()->isVisible();
}

TEST(RowNumbersMenuToggle, SwitchingWindowsSwapsTheItems)
{
    FakeWindow shown(true);
    FakeWindow hidden(false);
    RowNumbersMenuToggle toggle;
    toggle.setKeyWindowController(&shown);
    EXPECT_TRUE(offersHide(toggle));
    toggle.setKeyWindowController(&hidden);
    EXPECT_FALSE(offersHide(toggle));
}

TEST(RowNumbersMenuToggle, ToggleInTheFollowedWindowSwapsTheItemsAtOnce)
{
    FakeWindow window(false);
    RowNumbersMenuToggle toggle;
    toggle.setKeyWindowController(&window);
    window.setShowRowNumbers(true);
    EXPECT_TRUE(offersHide(toggle));
}

TEST(RowNumbersMenuToggle, TheItemsActOnTheFollowedWindow)
{
    FakeWindow window(false);
    RowNumbersMenuToggle toggle;
    toggle.setKeyWindowController(&window);
    toggle.showRowNumbersItem()->trigger();
    EXPECT_TRUE(window.showRowNumbers());
    EXPECT_TRUE(offersHide(toggle));
    toggle.hideRowNumbersItem()->trigger();
    EXPECT_FALSE(window.showRowNumbers());
}

TEST(RowNumbersMenuToggle, WithoutAFollowedWindowTheItemsKeepTheirStateAndThePreviousWindowNoLongerUpdatesThem)
{
    FakeWindow window(true);
    RowNumbersMenuToggle toggle;
    toggle.setKeyWindowController(&window);
    toggle.setKeyWindowController(nullptr);
    EXPECT_FALSE(window.hasHandler());
    EXPECT_TRUE(offersHide(toggle));
    window.setShowRowNumbers(false);
    EXPECT_TRUE(offersHide(toggle));
    toggle.showRowNumbersItem()->trigger();
    EXPECT_FALSE(window.showRowNumbers());
}

TEST(RowNumbersMenuToggle, OnlyOneWindowCarriesTheHandler)
{
    FakeWindow first(false);
    FakeWindow second(false);
    RowNumbersMenuToggle toggle;
    toggle.setKeyWindowController(&first);
    toggle.setKeyWindowController(&second);
    EXPECT_FALSE(first.hasHandler());
    EXPECT_TRUE(second.hasHandler());
}

TEST(RowNumbersMenuToggle, AWindowThatGoesIsNoLongerFollowed)
{
    auto window = std::make_unique<FakeWindow>(true);
    RowNumbersMenuToggle toggle;
    toggle.setKeyWindowController(window.get());
    window.reset();
    EXPECT_EQ(toggle.keyWindowController(), nullptr);
    toggle.showRowNumbersItem()->trigger();
    EXPECT_TRUE(offersHide(toggle));
}

class FakeEditors : public LocatesFieldEditor {
public:
    bool isFieldEditorActive() const override { return active; }
    bool active = false;
};

TEST(EditMenuItemTitle, FollowsTheEditorEachTimeTheMenuOpens)
{
    FakeEditors editors;
    QMenu menu;
    QAction item(QStringLiteral("placeholder"));
    menu.addAction(&item);
    keepEditMenuItemTitle(menu, item, editors);

    struct Case {
        const char* name;
        bool active;
        QString title;
    };
    const Case cases[] = {
        {"an editor is open", true, QStringLiteral("End Editing")},
        {"the edit ended", false, QStringLiteral("Edit Selected Cell")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        editors.active = c.active;
        Q_EMIT menu.aboutToShow();
        EXPECT_EQ(item.text(), c.title);
    }
}

} // namespace
