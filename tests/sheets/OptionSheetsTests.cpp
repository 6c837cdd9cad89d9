#include "sheets/CheckBox.h"
#include "sheets/ExportOptionPickers.h"

#include "export/HTMLExportDefaults.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class OptionSheetsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        window.resize(600, 400);
        window.show();
    }
    void TearDown() override { QApplication::closeAllWindows(); }

    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
    AppSettings settings{store};
    QMainWindow window;
};

TEST_F(OptionSheetsTest, ASheetIsWindowModalOnTheWindowAndTheRequestReturnsBeforeTheAnswer)
{
    PickJSONOptions picker;
    bool heard = false;
    picker.pickOptions(&window, ExportAction::copy, [&](std::optional<JSONRenderOptions>) { heard = true; });
    auto* sheet = picker.sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->parentWidget(), &window);
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet->confirmButton()->text(), "Copy JSON");
    EXPECT_FALSE(heard);
}

TEST_F(OptionSheetsTest, TheConfirmingButtonIsTitledForTheAction)
{
    PickLatexVariant latex;
    latex.pickVariant(&window, ExportAction::saveFile, [](std::optional<LatexRenderOptions>) {});
    EXPECT_EQ(latex.sheet()->confirmButton()->text(), "Save LaTeX file");
    PickHTMLOptions html(settings);
    html.pickOptions(&window, ExportAction::saveFile, [](std::optional<HTMLRenderOptions>) {});
    EXPECT_EQ(html.sheet()->confirmButton()->text(), "Save HTML File");
    PickMarkdownVariant markdown(settings);
    markdown.pickVariant(&window, ExportAction::copy, MarkdownTableVariant::bothPipes(),
                         [](std::optional<MarkdownVariantChoice>) {});
    EXPECT_EQ(markdown.sheet()->confirmButton()->text(), "Copy Markdown");
}

TEST_F(OptionSheetsTest, ConfirmingHandsOnTheOptionsOnceAfterTheSheetIsGone)
{
    PickJSONOptions picker;
    std::vector<std::optional<JSONRenderOptions>> heard;
    bool sheetShowing = true;
    picker.pickOptions(&window, ExportAction::copy, [&](std::optional<JSONRenderOptions> result) {
        heard.push_back(result);
        sheetShowing = picker.sheet() != nullptr;
    });
    QPointer<PickJSONOptionsWindowController> sheet = picker.sheet();
    sheet->prettyPrinted()->setChecked(false);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_EQ(heard.size(), 1u);
    ASSERT_TRUE(heard[0]);
    EXPECT_EQ(heard[0]->rawValue, 0);
    EXPECT_FALSE(sheetShowing);
    EXPECT_FALSE(sheet->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(sheet.isNull());
}

// Each way of ending a sheet without choosing; the callback hears none, once.
struct CancelCase {
    const char* name;
    std::function<void(OptionsSheet&)> cancel;
};

class CancelTest : public OptionSheetsTest, public ::testing::WithParamInterface<CancelCase> {};

TEST_P(CancelTest, EndsWithNoChoiceAndTheSheetGone)
{
    PickHTMLOptions picker(settings);
    std::vector<std::optional<HTMLRenderOptions>> heard;
    bool sheetVisible = true;
    picker.pickOptions(&window, ExportAction::saveFile, [&](std::optional<HTMLRenderOptions> result) {
        heard.push_back(result);
        sheetVisible = picker.sheet() && picker.sheet()->isVisible();
    });
    QPointer<PickHTMLOptionsWindowController> sheet = picker.sheet();
    GetParam().cancel(*sheet);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_FALSE(heard[0]);
    EXPECT_FALSE(sheetVisible);
    EXPECT_FALSE(sheet->isVisible());
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(heard.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, CancelTest,
    ::testing::Values(CancelCase{"cancelButton",
                                 [](OptionsSheet& sheet) { QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton); }},
                      CancelCase{"escape", [](OptionsSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
                      CancelCase{"closingTheSheet", [](OptionsSheet& sheet) { sheet.close(); }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionSheetsTest, ASecondRequestCancelsTheFirstAndStartsFromTheInitialStates)
{
    PickLatexVariant picker;
    std::vector<std::string> heard;
    auto record = [&](const char* request) {
        return [&heard, request](std::optional<LatexRenderOptions> result) {
            heard.push_back(std::string(request) + (result ? " " + std::to_string(result->rawValue) : " cancel"));
        };
    };
    picker.pickVariant(&window, ExportAction::copy, record("first"));
    QPointer<PickLatexVariantWindowController> first = picker.sheet();
    first->boldHeadersCheckbox()->setChecked(false);
    picker.pickVariant(&window, ExportAction::copy, record("second"));
    auto* second = picker.sheet();
    EXPECT_NE(second, first.data());
    EXPECT_FALSE(first && first->isVisible());
    EXPECT_TRUE(second->boldHeadersCheckbox()->isChecked());
    QTest::mouseClick(second->confirmButton(), Qt::LeftButton);
    EXPECT_EQ(heard, (std::vector<std::string>{"first cancel", "second 15"}));
}

TEST_F(OptionSheetsTest, APickerGoneWithItsSheetUpTakesTheSheetAlongUnheard)
{
    bool heard = false;
    QPointer<QWidget> sheet;
    {
        PickJSONOptions picker;
        picker.pickOptions(&window, ExportAction::copy, [&](std::optional<JSONRenderOptions>) { heard = true; });
        sheet = picker.sheet();
    }
    EXPECT_TRUE(sheet.isNull());
    EXPECT_FALSE(heard);
}

TEST_F(OptionSheetsTest, HTMLReportsTheBoxesAndThePrefixAsTyped)
{
    PickHTMLOptions picker(settings);
    std::optional<HTMLRenderOptions> heard;
    picker.pickOptions(&window, ExportAction::copy, [&](std::optional<HTMLRenderOptions> result) { heard = result; });
    auto* sheet = picker.sheet();
    sheet->includeCaptionCheckbox()->setChecked(false);
    sheet->includeHeaderCheckbox()->setChecked(true);
    sheet->useCustomColumnPrefixCheckbox()->setChecked(false);
    sheet->customHeaderPrefix()->setText(" tbl ");
    sheet->includeAlternatingRowStyles()->setChecked(true);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->rawValue, 1 | 8);
    EXPECT_EQ(heard->customColumnPrefix, " tbl ");
}

TEST_F(OptionSheetsTest, APartiallyCheckedBoxIsNoChosenOption)
{
    PickHTMLOptions picker(settings);
    std::optional<HTMLRenderOptions> heard;
    picker.pickOptions(&window, ExportAction::copy, [&](std::optional<HTMLRenderOptions> result) { heard = result; });
    auto* sheet = picker.sheet();
    sheet->includeCaptionCheckbox()->setChecked(false);
    sheet->includeHeaderCheckbox()->setChecked(false);
    sheet->includeAlternatingRowStyles()->setTristate(true);
    sheet->includeAlternatingRowStyles()->setCheckState(Qt::PartiallyChecked);
    sheet->useCustomColumnPrefixCheckbox()->setTristate(true);
    sheet->useCustomColumnPrefixCheckbox()->setCheckState(Qt::PartiallyChecked);
    EXPECT_FALSE(sheet->customHeaderPrefix()->isEnabled());
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(heard);
    EXPECT_EQ(heard->rawValue, 0);
}

TEST_F(OptionSheetsTest, CheckBoxReadsCheckedOnlyWhenFullyChecked)
{
    CheckBox box;
    box.setTristate(true);
    box.setCheckState(Qt::PartiallyChecked);
    EXPECT_TRUE(box.QCheckBox::isChecked());
    EXPECT_FALSE(box.isChecked());
    box.setChecked(true);
    EXPECT_EQ(box.checkState(), Qt::Checked);
    EXPECT_TRUE(box.isChecked());
    box.setChecked(false);
    EXPECT_EQ(box.checkState(), Qt::Unchecked);
    EXPECT_FALSE(box.isChecked());
}

TEST_F(OptionSheetsTest, HTMLPrefixControlsFollowTheBoxAndTheField)
{
    PickHTMLOptions picker(settings);
    picker.pickOptions(&window, ExportAction::copy, [](std::optional<HTMLRenderOptions>) {});
    auto* sheet = picker.sheet();
    auto example = [sheet] { return sheet->prefixExampleLabel()->text().toStdString(); };
    EXPECT_EQ(sheet->prefixExampleLabel()->textFormat(), Qt::PlainText);
    EXPECT_FALSE(sheet->useCustomColumnPrefixCheckbox()->isChecked());
    EXPECT_EQ(example(), "Example: <td>");
    EXPECT_FALSE(sheet->customHeaderPrefix()->isEnabled());
    EXPECT_FALSE(sheet->prefixClassLabel()->isEnabled());

    QTest::mouseClick(sheet->useCustomColumnPrefixCheckbox(), Qt::LeftButton);
    EXPECT_TRUE(sheet->customHeaderPrefix()->isEnabled());
    EXPECT_TRUE(sheet->prefixClassLabel()->isEnabled());
    EXPECT_EQ(example(), "Example: <td class=\"col-header1\">");
    QTest::keyClick(sheet->customHeaderPrefix(), Qt::Key_X);
    EXPECT_EQ(example(), "Example: <td class=\"x-header1\">");
    store->setValue(cellPrefixOverrideDefaultsKey, std::string("my-<b>"));
    QTest::keyClick(sheet->customHeaderPrefix(), Qt::Key_Backspace);
    EXPECT_EQ(example(), "Example: <td class=\"my-b-header1\">");

    QTest::mouseClick(sheet->useCustomColumnPrefixCheckbox(), Qt::LeftButton);
    EXPECT_EQ(example(), "Example: <td>");
    EXPECT_FALSE(sheet->customHeaderPrefix()->isEnabled());
}

TEST_F(OptionSheetsTest, HTMLExampleShowsTheStoredPrefixBeforeTheSheetShows)
{
    store->setValue(cellPrefixOverrideDefaultsKey, std::string("tbl"));
    PickHTMLOptions picker(settings);
    picker.pickOptions(&window, ExportAction::copy, [](std::optional<HTMLRenderOptions>) {});
    picker.sheet()->useCustomColumnPrefixCheckbox()->setChecked(true);
    EXPECT_EQ(picker.sheet()->prefixExampleLabel()->text(), "Example: <td class=\"tbl-header1\">");
}

struct MarkdownPresetCase {
    const char* name;
    std::int64_t initialVariant;
    int selectedTag;
};

class MarkdownSheetPresetTest : public OptionSheetsTest, public ::testing::WithParamInterface<MarkdownPresetCase> {};

TEST_P(MarkdownSheetPresetTest, SelectsTheTablesStyleAndTheCaption)
{
    PickMarkdownVariant picker(settings);
    picker.pickVariant(&window, ExportAction::saveFile, MarkdownTableVariant{GetParam().initialVariant},
                       [](std::optional<MarkdownVariantChoice>) {});
    auto* sheet = picker.sheet();
    EXPECT_EQ(sheet->variantPopupButton()->currentData().toInt(), GetParam().selectedTag);
    EXPECT_TRUE(sheet->includeCaptionCheckbox()->isChecked());
}

INSTANTIATE_TEST_SUITE_P(Variants, MarkdownSheetPresetTest,
                         ::testing::Values(MarkdownPresetCase{"bothPipes", 3, 1},
                                           MarkdownPresetCase{"noVariantOfItsOwn", -99, 1},
                                           MarkdownPresetCase{"leadingPipe", 1, 2},
                                           MarkdownPresetCase{"trailingPipe", 2, 3},
                                           MarkdownPresetCase{"noPipes", 0, 4}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(OptionSheetsTest, MarkdownPaddingFollowsTheAlignPipesSetting)
{
    PickMarkdownVariant picker(settings);
    for (bool align : {true, false}) {
        store->setValue(settingkeys::alignPipesMarkdown, align);
        picker.pickVariant(&window, ExportAction::copy, MarkdownTableVariant::bothPipes(),
                           [](std::optional<MarkdownVariantChoice>) {});
        EXPECT_EQ(picker.sheet()->includePaddingCheckbox()->isChecked(), align);
    }
    store->removeValue(settingkeys::alignPipesMarkdown);
    picker.pickVariant(&window, ExportAction::copy, MarkdownTableVariant::bothPipes(),
                       [](std::optional<MarkdownVariantChoice>) {});
    EXPECT_FALSE(picker.sheet()->includePaddingCheckbox()->isChecked());
}

TEST_F(OptionSheetsTest, MarkdownReportsTheChosenStyleAndWritesNoSetting)
{
    store->setValue(settingkeys::exportMarkdownDefaultVariant, std::int64_t(3));
    PickMarkdownVariant picker(settings);
    std::optional<MarkdownVariantChoice> heard;
    picker.pickVariant(&window, ExportAction::copy, MarkdownTableVariant::bothPipes(),
                       [&](std::optional<MarkdownVariantChoice> result) { heard = result; });
    auto* sheet = picker.sheet();
    sheet->variantPopupButton()->setCurrentIndex(sheet->variantPopupButton()->findData(4));
    sheet->includeCaptionCheckbox()->setChecked(false);
    sheet->includePaddingCheckbox()->setChecked(true);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    ASSERT_TRUE(heard);
    EXPECT_EQ(*heard, (MarkdownVariantChoice{MarkdownTableVariant::noPipes(), false, true}));
    EXPECT_EQ(std::get<std::int64_t>(*store->value(settingkeys::exportMarkdownDefaultVariant)), 3);
    EXPECT_FALSE(store->value(settingkeys::alignPipesMarkdown));
}

TEST_F(OptionSheetsTest, MarkdownWithoutAStyleStaysUp)
{
    PickMarkdownVariant picker(settings);
    bool heard = false;
    picker.pickVariant(&window, ExportAction::copy, MarkdownTableVariant::bothPipes(),
                       [&](std::optional<MarkdownVariantChoice>) { heard = true; });
    auto* sheet = picker.sheet();
    sheet->variantPopupButton()->setCurrentIndex(-1);
    QTest::mouseClick(sheet->confirmButton(), Qt::LeftButton);
    EXPECT_FALSE(heard);
    EXPECT_TRUE(sheet->isVisible());
}

} // namespace
