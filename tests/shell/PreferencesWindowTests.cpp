#include "shell/PreferencesController.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class PreferencesWindowTest : public ::testing::Test {
protected:
    PreferencesController& controller()
    {
        if (!controller_)
            controller_ = std::make_unique<PreferencesController>(store);
        return *controller_;
    }
    PreferencesGeneralPane& pane()
    {
        controller().preferencesWindow();
        return *controller().generalPane();
    }
    std::int64_t stored(const char* key) const { return std::get<std::int64_t>(*store->value(key)); }

    std::shared_ptr<InMemorySettingsStore> store = [] {
        auto store = std::make_shared<InMemorySettingsStore>();
        store->registerDefaults(AppSettings::defaultValues());
        return store;
    }();
    std::unique_ptr<PreferencesController> controller_;
};

struct StoredFormatCase {
    const char* name;
    std::optional<std::int64_t> stored;
    CopyTableFormat shown;
};

class StoredFormatTest : public PreferencesWindowTest, public ::testing::WithParamInterface<StoredFormatCase> {};

TEST_P(StoredFormatTest, OpensWithTheRadioButtonOfTheStoredFormat)
{
    if (GetParam().stored)
        store->setValue("CopyTableDefaultType", *GetParam().stored);
    else
        store = std::make_shared<InMemorySettingsStore>();
    EXPECT_TRUE(pane().formatRadio(GetParam().shown)->isChecked());
    const bool markdown = GetParam().shown == CopyTableFormat::markdown;
    EXPECT_EQ(pane().variantLabel()->isEnabled(), markdown);
    EXPECT_EQ(pane().variantPopupButton()->isEnabled(), markdown);
}

INSTANTIATE_TEST_SUITE_P(Formats, StoredFormatTest,
                         ::testing::Values(StoredFormatCase{"zero", 0, CopyTableFormat::tabularText},
                                           StoredFormatCase{"six", 6, CopyTableFormat::tabularText},
                                           StoredFormatCase{"missing", std::nullopt, CopyTableFormat::tabularText},
                                           StoredFormatCase{"markdown", 2, CopyTableFormat::markdown},
                                           StoredFormatCase{"json", 5, CopyTableFormat::json}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PreferencesWindowTest, ChoosingAFormatStoresItAtOnceAndSetsTheVariantControls)
{
    QTest::mouseClick(pane().formatRadio(CopyTableFormat::markdown), Qt::LeftButton);
    EXPECT_EQ(stored("CopyTableDefaultType"), 2);
    EXPECT_TRUE(pane().variantLabel()->isEnabled());
    EXPECT_TRUE(pane().variantPopupButton()->isEnabled());
    QTest::mouseClick(pane().formatRadio(CopyTableFormat::html), Qt::LeftButton);
    EXPECT_EQ(stored("CopyTableDefaultType"), 4);
    EXPECT_FALSE(pane().variantLabel()->isEnabled());
    EXPECT_FALSE(pane().variantPopupButton()->isEnabled());
    EXPECT_TRUE(pane().alignPipesCheckbox()->isEnabled());
}

TEST_F(PreferencesWindowTest, TheVariantPopUpShowsAndStoresTheMarkdownVariant)
{
    store->setValue("ExportMarkdownDefaultVariant", std::int64_t(1));
    EXPECT_EQ(pane().variantPopupButton()->currentData().toLongLong(), 1);
    auto& popup = *pane().variantPopupButton();
    popup.setCurrentIndex(popup.findData(qint64(0)));
    EXPECT_EQ(stored("ExportMarkdownDefaultVariant"), 0);
    popup.setCurrentIndex(popup.findData(qint64(3)));
    EXPECT_EQ(stored("ExportMarkdownDefaultVariant"), 3);
}

TEST_F(PreferencesWindowTest, AVariantWithoutAStyleOfItsOwnShowsBothPipes)
{
    store->setValue("ExportMarkdownDefaultVariant", std::int64_t(-99));
    EXPECT_EQ(pane().variantPopupButton()->currentData().toLongLong(), 3);
    EXPECT_EQ(stored("ExportMarkdownDefaultVariant"), -99);
}

TEST_F(PreferencesWindowTest, TheAlignPipesBoxShowsAndStoresItsSetting)
{
    store->setValue("AlignPipesMarkdown", false);
    EXPECT_FALSE(pane().alignPipesCheckbox()->isChecked());
    QTest::mouseClick(pane().alignPipesCheckbox(), Qt::LeftButton);
    EXPECT_EQ(store->value("AlignPipesMarkdown"), SettingValue(true));
}

TEST_F(PreferencesWindowTest, TheWindowIsMadeOnceAndIsNotModal)
{
    EXPECT_FALSE(controller().isWindowMade());
    controller().showWindow();
    QWidget* first = &controller().preferencesWindow();
    PreferencesGeneralPane* pane = controller().generalPane();
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowModality(), Qt::NonModal);
    EXPECT_EQ(first->windowTitle(), "General");
    first->close();
    controller().showWindow();
    EXPECT_EQ(&controller().preferencesWindow(), first);
    EXPECT_EQ(controller().generalPane(), pane);
    EXPECT_TRUE(first->isVisible());
    first->close();
}

// Escape closes the window wherever the focus is in it, and keeps what was chosen; the window
// opens again as it was.
TEST_F(PreferencesWindowTest, EscapeClosesTheWindowAndKeepsTheChoice)
{
    controller().showWindow();
    QWidget& window = controller().preferencesWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pane().formatRadio(CopyTableFormat::markdown)->setFocus();
    QTest::keyClick(pane().formatRadio(CopyTableFormat::markdown), Qt::Key_Space);
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(stored("CopyTableDefaultType"), 2);

    controller().showWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    pane().variantPopupButton()->setFocus();
    QTest::keyClick(window.windowHandle(), Qt::Key_Escape);
    EXPECT_FALSE(window.isVisible());
}

} // namespace
