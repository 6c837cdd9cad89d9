#include "WindowTestSupport.h"
#include "shell/IniSettingsStore.h"
#include "window/RememberedTabs.h"
#include "window/SelectedTabMemory.h"
#include "window/WindowOwnCommands.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <fstream>

#include <gtest/gtest.h>

namespace {

const std::filesystem::path file = "/home/user/notes/three tables.md";

// The settings' line for `file` with an index as text, as the settings file holds it.
std::string rememberedLine(const std::string& indexText) { return indexText + " " + SelectedTabMemory::key(file); }

TEST(SelectedTabMemoryTest, TheFirstShowingAnswersTheStoredIndexClampedToTheTables)
{
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::optional<std::int64_t> restored;
    };
    const Case cases[] = {
        {"nothing stored", std::nullopt, std::nullopt},
        {"a stored index", rememberedLine("2"), 2},
        {"among other files", "1 /a.md\n" + rememberedLine("2") + "\n0 /b.md", 2},
        {"the index already shown", rememberedLine("0"), std::nullopt},
        {"past the last table", rememberedLine("7"), 2},
        {"below the first table", rememberedLine("-4"), std::nullopt},
        {"not a number", rememberedLine("two"), std::nullopt},
        {"a number and more", rememberedLine("1x"), std::nullopt},
        {"no file name", "2", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto settings = std::make_shared<InMemorySettingsStore>();
        if (c.stored)
            settings->setValue(RememberedTabs::settingsKey(), *c.stored);
        SelectedTabMemory memory(settings, file);
        EXPECT_EQ(memory.tabsShown(3, 0), c.restored);
        EXPECT_EQ(memory.tabsShown(3, 0), std::nullopt) << "only the first showing restores";
    }
}

TEST(SelectedTabMemoryTest, LaterShowingsStoreTheShownIndexAndTheFirstDoesNot)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    SelectedTabMemory::remember(*settings, file, 2);
    SelectedTabMemory memory(settings, file);
    memory.tabsShown(3, 0);
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, file), 2);
    memory.tabsShown(3, 1);
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, file), 1);
}

TEST(SelectedTabMemoryTest, EachFileHasItsOwnNameEncodedOnce)
{
    EXPECT_NE(SelectedTabMemory::key(file), SelectedTabMemory::key("/home/user/notes/other.md"));
    EXPECT_EQ(SelectedTabMemory::key(file), SelectedTabMemory::key("/home/user/notes/./three tables.md"));
    EXPECT_EQ(SelectedTabMemory::key(file), "/home/user/notes/three%20tables.md");
    EXPECT_EQ(SelectedTabMemory::key("/tmp/a\nb 100%.md"), "/tmp/a%0Ab%20100%25.md") << "no space or line break";
}

// Tabs were once kept under a key a file, the path encoded by hand and again by the settings
// file: each is taken over on the first showing of any file's tabs, and all of them removed.
TEST(SelectedTabMemoryTest, TabsKeptTheOldWayAreTakenOverOnceAndTheirKeysRemoved)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    const std::string oldGroup = RememberedTabs::settingsKey() + "/";
    settings->setValue(oldGroup + "%2Fhome%2Fuser%2Fnotes%2Fthree%20tables.md", std::string("2"));
    settings->setValue(oldGroup + "%2Ftmp%2Fother.md", std::string("1"));
    settings->setValue(oldGroup + "%2Ftmp%2Fbroken.md", std::string("x"));
    SelectedTabMemory::remember(*settings, "/tmp/used last.md", 4);

    SelectedTabMemory memory(settings, file);
    EXPECT_EQ(memory.tabsShown(3, 0), 2);
    EXPECT_TRUE(settings->keysUnder(RememberedTabs::settingsKey()).empty());
    EXPECT_EQ(RememberedTabs::read(*settings).entries(),
              (std::vector<std::pair<std::string, std::int64_t>>{
                  {"/home/user/notes/three%20tables.md", 2}, {"/tmp/used%20last.md", 4}, {"/tmp/other.md", 1}}))
        << "the file shown moves to the front; the others keep their place";
}

TEST(SelectedTabMemoryTest, OnlyTheFilesUsedLastAreKept)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    const auto fileNumber = [](std::size_t n) { return std::filesystem::path("/notes/" + std::to_string(n) + ".md"); };
    const std::size_t files = RememberedTabs::capacity + 5;
    for (std::size_t n = 0; n < files; ++n)
        SelectedTabMemory::remember(*settings, fileNumber(n), 1);
    EXPECT_EQ(RememberedTabs::read(*settings).entries().size(), RememberedTabs::capacity);
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, fileNumber(4)), std::nullopt) << "the oldest are forgotten";
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, fileNumber(5)), 1);

    // A file shown again moves to the front, so the next new file pushes out another one.
    SelectedTabMemory(settings, fileNumber(5)).tabsShown(3, 0);
    SelectedTabMemory::remember(*settings, fileNumber(files), 2);
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, fileNumber(5)), 1);
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, fileNumber(6)), std::nullopt);
    EXPECT_EQ(RememberedTabs::read(*settings).entries().front(), (std::pair<std::string, std::int64_t>{"/notes/205.md", 2}));
}

// What the user's settings file looked like: the path encoded twice, "%252F" for a slash.
TEST(SelectedTabMemoryTest, TheSettingsFileHoldsEachPathEncodedOnce)
{
    QTemporaryDir folder;
    const std::filesystem::path ini = std::filesystem::path(folder.path().toStdString()) / "coravelle.ini";
    std::ofstream(ini) << "[Coravelle-SelectedTabIndex]\n"
                          "%252Fhome%252Fuser%252Fnotes%252Fthree%2520tables.md=2\n"
                          "%252Ftmp%252Fold.md=1\n";
    {
        auto settings = std::make_shared<IniSettingsStore>(ini);
        SelectedTabMemory memory(settings, file);
        EXPECT_EQ(memory.tabsShown(3, 0), 2);
        memory.tabsShown(3, 1);
    }
    std::ifstream in(ini);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("%25"), std::string::npos) << text;
    EXPECT_EQ(text.find("[Coravelle-SelectedTabIndex]"), std::string::npos) << text;
    EXPECT_NE(text.find("1 /home/user/notes/three%20tables.md\\n1 /tmp/old.md"), std::string::npos) << text;
    EXPECT_EQ(SelectedTabMemory::remembered(IniSettingsStore(ini), file), 1);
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
    EXPECT_EQ(SelectedTabMemory::remembered(*settings, file), 0);
}

} // namespace
