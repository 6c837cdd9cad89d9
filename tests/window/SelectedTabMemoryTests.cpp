#include "WindowTestSupport.h"
#include "window/SelectedTabMemory.h"
#include "window/WindowOwnCommands.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

const std::filesystem::path file = "/home/user/notes/three tables.md";

TEST(SelectedTabMemoryTest, TheFirstShowingAnswersTheStoredIndexClampedToTheTables)
{
    struct Case {
        const char* name;
        std::optional<SettingValue> stored;
        std::optional<std::int64_t> restored;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"a stored index", SettingValue(std::int64_t{2}), 2},
        {"the INI file's text", SettingValue(std::string("1")), 1},
        {"the index already shown", SettingValue(std::int64_t{0}), std::nullopt},
        {"past the last table", SettingValue(std::int64_t{7}), 2},
        {"below the first table", SettingValue(std::int64_t{-4}), std::nullopt},
        {"not a number", SettingValue(std::string("two")), std::nullopt},
        {"a number and more", SettingValue(std::string("1x")), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = std::make_shared<InMemorySettingsStore>();
        if (c.stored)
            settings->setValue(SelectedTabMemory::key(file), *c.stored);
        SelectedTabMemory memory(settings, file);
        EXPECT_EQ(memory.tabsShown(3, 0), c.restored);
        EXPECT_EQ(memory.tabsShown(3, 0), std::nullopt) << "only the first showing restores";
    }
}

TEST(SelectedTabMemoryTest, LaterShowingsStoreTheShownIndexAndTheFirstDoesNot)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    settings->setValue(SelectedTabMemory::key(file), std::int64_t{2});
    SelectedTabMemory memory(settings, file);
    memory.tabsShown(3, 0);
    EXPECT_EQ(settings->value(SelectedTabMemory::key(file)), SettingValue(std::int64_t{2}));
    memory.tabsShown(3, 1);
    EXPECT_EQ(settings->value(SelectedTabMemory::key(file)), SettingValue(std::int64_t{1}));
}

TEST(SelectedTabMemoryTest, EachFileHasItsOwnKeyWithoutNestedGroups)
{
    EXPECT_NE(SelectedTabMemory::key(file), SelectedTabMemory::key("/home/user/notes/other.md"));
    EXPECT_EQ(SelectedTabMemory::key(file), SelectedTabMemory::key("/home/user/notes/./three tables.md"));
    const std::string key = SelectedTabMemory::key(file);
    EXPECT_EQ(key.find('/', key.find('/') + 1), std::string::npos) << key;
}

std::vector<Table> threeTables()
{
    return {makeTable({"A"}, {{CellData::text("1")}}), makeTable({"B"}, {{CellData::text("2")}}),
            makeTable({"C"}, {{CellData::text("3")}})};
}

// Runs what the window deferred to the next turn of the event loop.
void settle() { QCoreApplication::processEvents(); QCoreApplication::processEvents(); }

// A window of `file` over a store that shares `settings` with other windows of the test.
struct RememberingWindow : WindowFixture {
    explicit RememberingWindow(std::shared_ptr<SettingsStore> shared) : WindowFixture(markdownDocument(threeTables()))
    {
        controller->setSelectedTabMemory(std::move(shared), file);
        controller->display(std::vector<std::string>{"1", "2", "3"}, 0);
        settle();
    }
    std::int64_t selectedTab() const { return *store->state()->selectedTableIndex(); }
};

TEST(SelectedTabMemoryTest, TheNextWindowOfTheSameFileShowsTheTabLastSelected)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    {
        RememberingWindow first(settings);
        EXPECT_EQ(first.selectedTab(), 0);
        for (int step = 0; step < 2; ++step) {
            first.controller->ownCommands()->showNextTab();
            settle();
        }
        EXPECT_EQ(first.selectedTab(), 2);
    }
    RememberingWindow second(settings);
    EXPECT_EQ(second.selectedTab(), 2);
    EXPECT_FALSE(second.undo.canUndo()) << "restoring leaves no undo step";
}

TEST(SelectedTabMemoryTest, TheSameFileSetAgainKeepsRememberingWithoutRestoringAgain)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    RememberingWindow window(settings);
    window.controller->ownCommands()->showNextTab();
    settle();
    window.controller->setSelectedTabMemory(settings, file);
    window.controller->ownCommands()->showPreviousTab();
    settle();
    EXPECT_EQ(window.selectedTab(), 0);
    EXPECT_EQ(settings->value(SelectedTabMemory::key(file)), SettingValue(std::int64_t{0}));
}

} // namespace
