#include "settings/AppSettings.h"
#include "settings/SettingsStore.h"
#include "window/TableCellFontSizeController.h"

#include <QFontMetrics>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

std::shared_ptr<InMemorySettingsStore> settingsWithSize(std::optional<SettingValue> size)
{
    auto settings = std::make_shared<InMemorySettingsStore>();
    if (size)
        settings->setValue(settingkeys::fontPointSize, *size);
    return settings;
}

double storedSize(const SettingsStore& settings) { return std::get<double>(*settings.value(settingkeys::fontPointSize)); }

struct StoredSizeCase {
    const char* name;
    std::optional<SettingValue> stored;
    double taken; // negative: the default size
};

std::ostream& operator<<(std::ostream& out, const StoredSizeCase& c) { return out << c.name; }

class StoredSizeTest : public ::testing::TestWithParam<StoredSizeCase> {};

TEST_P(StoredSizeTest, StoredSizeIsTakenWithinBoundsAndWrittenBack)
{
    const auto settings = settingsWithSize(GetParam().stored);
    const TableCellFontSizeController controller(settings);
    const double expected = GetParam().taken < 0 ? TableCellFontSizeController::defaultPointSize() : GetParam().taken;
    EXPECT_DOUBLE_EQ(controller.pointSize(), expected);
    EXPECT_DOUBLE_EQ(storedSize(*settings), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, StoredSizeTest,
                         ::testing::Values(StoredSizeCase{"none_gives_the_default", std::nullopt, -1},
                                           StoredSizeCase{"ordinary", SettingValue(14.5), 14.5},
                                           StoredSizeCase{"whole_number", SettingValue(std::int64_t(12)), 12},
                                           StoredSizeCase{"zero_is_raised_to_the_minimum", SettingValue(0.0), 6},
                                           StoredSizeCase{"negative_is_raised", SettingValue(-3.0), 6},
                                           StoredSizeCase{"huge_is_lowered_to_the_maximum", SettingValue(1e9), 72},
                                           StoredSizeCase{"infinity_is_lowered", SettingValue(HUGE_VAL), 72},
                                           StoredSizeCase{"not_a_number_gives_the_default",
                                                          SettingValue(std::numeric_limits<double>::quiet_NaN()), -1},
                                           StoredSizeCase{"text_gives_the_default", SettingValue(std::string("big")), -1}));

TEST(CellFontSizeTest, ThreeIncreasesFromThirteenGiveFourteenAndAHalf)
{
    const auto settings = settingsWithSize(SettingValue(13.0));
    TableCellFontSizeController controller(settings);
    for (int step = 0; step < 3; ++step)
        ASSERT_TRUE(controller.setPointSize(controller.pointSize() + TableCellFontSizeController::sizeStep));
    EXPECT_DOUBLE_EQ(controller.pointSize(), 14.5);
    EXPECT_DOUBLE_EQ(storedSize(*settings), 14.5);
}

TEST(CellFontSizeTest, SizeBeyondTheBoundsChangesNothing)
{
    const auto settings = settingsWithSize(SettingValue(6.0));
    TableCellFontSizeController controller(settings);
    QSignalSpy changes(&controller, &TableCellFontSizeController::cellFontChanged);
    EXPECT_FALSE(controller.setPointSize(5.5));
    EXPECT_FALSE(controller.setPointSize(72.5));
    EXPECT_FALSE(controller.setPointSize(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_DOUBLE_EQ(controller.pointSize(), 6);
    EXPECT_DOUBLE_EQ(storedSize(*settings), 6);
    EXPECT_EQ(changes.count(), 0);
}

TEST(CellFontSizeTest, RowHeightGrowsWithTheFontAndIsAnnounced)
{
    TableCellFontSizeController controller(settingsWithSize(SettingValue(10.0)));
    QSignalSpy changes(&controller, &TableCellFontSizeController::cellFontChanged);
    const int small = controller.rowHeight();
    EXPECT_EQ(controller.rowHeight(), small);
    ASSERT_TRUE(controller.setPointSize(30));
    EXPECT_GT(controller.rowHeight(), small);
    EXPECT_GE(controller.rowHeight(), QFontMetrics(controller.cellFont()).height() + 2 * TableCellFontSizeController::rowMargin);
    EXPECT_EQ(changes.count(), 1);
}

} // namespace
