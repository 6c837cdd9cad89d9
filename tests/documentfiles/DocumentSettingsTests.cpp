#include "DocumentFilesTestSupport.h"
#include "TestCaseNames.h"

#include "export/HTMLExportDefaults.h"
#include "sheets/CheckBox.h"
#include "sheets/PickHTMLOptionsWindowController.h"
#include "window/GridView.h"
#include "window/TableCellFontSizeController.h"
#include "window/TableWindowController.h"

#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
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
    DocumentWindowBinding& shown = giveWindow(*document);
    shown.showWindow();
    QMainWindow& window = shown.windowController().window();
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

// The HTML sheet's example and the page's row colours and column classes come from the
// document's own settings, whatever the process's store holds.
TEST_F(DocumentFilesTest, TheHTMLSheetAndPageReadTheDocumentsOwnSettings)
{
    auto processStore = std::make_shared<InMemorySettingsStore>();
    processStore->setValue(oddRowBackgroundDefaultsKey, std::string("red"));
    processStore->setValue(evenRowBackgroundDefaultsKey, std::string("blue"));
    processStore->setValue(cellPrefixOverrideDefaultsKey, std::string("process"));
    const StandardStoreForTest standard(processStore);
    settings->setValue(oddRowBackgroundDefaultsKey, std::string("ivory"));
    settings->setValue(evenRowBackgroundDefaultsKey, std::string("#ccc"));
    settings->setValue(cellPrefixOverrideDefaultsKey, std::string("stock"));

    auto document = openedDocument(file("stock.csv", "name,qty\nPens,3\n"), "public.csv");
    giveWindow(*document).showWindow();
    document->exportTo(ChosenFile{folder() / "out.html", "public.html"});
    auto* sheet = document->windowForSheet()->findChild<PickHTMLOptionsWindowController*>();
    ASSERT_NE(sheet, nullptr);
    sheet->includeAlternatingRowStyles()->setChecked(true);
    sheet->useCustomColumnPrefixCheckbox()->setChecked(true);
    EXPECT_EQ(sheet->prefixExampleLabel()->text().toStdString(), "Example: <td class=\"stock-header1\">");
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    settle();

    const std::string written = fileBytes(folder() / "out.html");
    for (const char* text : {"{ background: ivory }", "{ background: #ccc }", "<td class=\"stock-name\">Pens</td>"})
        EXPECT_NE(written.find(text), std::string::npos) << text;
    for (const char* text : {"red", "blue", "process"})
        EXPECT_EQ(written.find(text), std::string::npos) << text;
}

// A document's window draws its cells in the size its environment's font-size controller keeps
// in the document's settings, not in one the process's store holds.
TEST_F(DocumentFilesTest, TheWindowsCellFontComesFromTheControllerItIsGiven)
{
    auto processStore = std::make_shared<InMemorySettingsStore>();
    processStore->setValue(settingkeys::fontPointSize, 30.0);
    const StandardStoreForTest standard(processStore);
    ASSERT_TRUE(cellFontSize.setPointSize(17));

    auto document = openedDocument(file("one.csv", "name\nx\n"), "public.csv");
    giveWindow(*document).showWindow();
    auto* grid = document->windowForSheet()->findChild<GridView*>();
    ASSERT_NE(grid, nullptr);
    EXPECT_DOUBLE_EQ(grid->font().pointSizeF(), 17);
    QFont seventeen = grid->font();
    seventeen.setPointSizeF(17);
    EXPECT_GE(grid->verticalHeader()->defaultSectionSize(), QFontMetrics(seventeen).height());
    EXPECT_EQ(grid->verticalHeader()->defaultSectionSize(), cellFontSize.rowHeight());
    EXPECT_EQ(AppSettings(settings).fontPointSize(), 17);
}

} // namespace
