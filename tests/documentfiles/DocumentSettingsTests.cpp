#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "window/TableWindowController.h"

#include <QMainWindow>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The process's standard store for one test, put back afterwards.
class StandardStoreForTest {
public:
    explicit StandardStoreForTest(std::shared_ptr<SettingsStore> store) : previous_(standardSettingsStore())
    {
        setStandardSettingsStore(std::move(store));
    }
    ~StandardStoreForTest() { setStandardSettingsStore(previous_); }

private:
    std::shared_ptr<SettingsStore> previous_;
};

struct GrowCase {
    std::string name;
    bool documentGrows;
    bool processGrows;
    std::uint64_t rowAfterDown;
};

class DocumentSettings : public DocumentFilesTest, public ::testing::WithParamInterface<GrowCase> {};

// Down on the last row steps past the table only where the document's own settings let it
// grow: what the process's store says plays no part.
TEST_P(DocumentSettings, DownOnTheLastRowFollowsTheDocumentsOwnSettings)
{
    auto processStore = std::make_shared<InMemorySettingsStore>();
    processStore->setValue(settingkeys::autoGrowTable, GetParam().processGrows);
    const StandardStoreForTest standard(processStore);
    settings->setValue(settingkeys::autoGrowTable, GetParam().documentGrows);

    auto document = openedDocument(file("one.csv", "name\nx\n"), "public.csv");
    document->showWindows();
    QMainWindow& window = document->windowController()->window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    settle();
    QTest::keyClick(window.windowHandle(), Qt::Key_Down);
    settle();

    const auto selection = document->store().state()->selectedTable()->selection();
    ASSERT_TRUE(selection);
    ASSERT_TRUE(selection->cellSelection.row());
    EXPECT_EQ(selection->cellSelection.row()->value, GetParam().rowAfterDown);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentSettings,
                         ::testing::Values(GrowCase{"DocumentGrowsProcessDoesNot", true, false, 2},
                                           GrowCase{"ProcessGrowsDocumentDoesNot", false, true, 1}),
                         [](const auto& info) { return testCaseName(info.param.name); });

} // namespace
