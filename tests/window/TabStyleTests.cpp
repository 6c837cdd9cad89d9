#include "window/Appearance.h"
#include "window/DocumentTabBar.h"
#include "window/TabStyle.h"

#include <gtest/gtest.h>

namespace {

struct TitleFrameCase {
    const char* name;
    QRectF tab;
    bool withIcon;
    QRectF frame;
};

std::ostream& operator<<(std::ostream& out, const TitleFrameCase& c) { return out << c.name; }

class TitleFrameTest : public ::testing::TestWithParam<TitleFrameCase> {};

TEST_P(TitleFrameTest, TitleSitsInsideTheTab)
{
    EXPECT_EQ(tabstyle::titleFrame(GetParam().tab, GetParam().withIcon), GetParam().frame);
}

INSTANTIATE_TEST_SUITE_P(Cases, TitleFrameTest,
                         ::testing::Values(TitleFrameCase{"without_icon", {0, 0, 120, 30}, false, {10.5, 4, 99, 24}},
                                           TitleFrameCase{"with_icon", {0, 0, 120, 30}, true, {34.5, 4, 75, 24}},
                                           TitleFrameCase{"offset_tab", {200, 5, 120, 30}, false, {210.5, 9, 99, 24}},
                                           TitleFrameCase{"recommended_height", {0, 0, 100, 40}, false,
                                                          {13.8333333333333333, 4, 72.3333333333333333, 34}}));

TEST(TabStyleTest, IconFramesAreLeftAndCentred)
{
    const auto [left, centred] = tabstyle::iconFrames(QSizeF(120, 30));
    EXPECT_EQ(left, QRectF(10.5, 4, 20, 20));
    EXPECT_EQ(centred, QRectF(50, 4, 20, 20));
}

TEST(TabStyleTest, BordersAreOnePixelAlongTheRightAndLowerEdges)
{
    EXPECT_EQ(tabstyle::rightBorder({10, 0, 100, 40}), QRectF(109, 0, 1, 40));
    EXPECT_EQ(tabstyle::lowerBorder({10, 0, 100, 40}), QRectF(10, 39, 100, 1));
}

TEST(TabStyleTest, SelectedTabTakesTheWindowColourInBothAppearances)
{
    QPalette light;
    light.setColor(QPalette::Window, Qt::white);
    light.setColor(QPalette::WindowText, Qt::black);
    QPalette dark = light;
    dark.setColor(QPalette::Window, QColor(30, 30, 30));
    dark.setColor(QPalette::WindowText, Qt::white);
    EXPECT_EQ(tabstyle::tabColors(light, true).background, QColor(Qt::white));
    EXPECT_EQ(tabstyle::tabColors(dark, true).background, QColor(30, 30, 30));
    EXPECT_NE(tabstyle::tabColors(light, false).border, tabstyle::tabColors(dark, false).border);
}

// Values the accessibility guidelines give for their contrast formula.
TEST(ContrastTest, RatiosAreTheGuidelinesOnes)
{
    EXPECT_DOUBLE_EQ(windowcolors::contrastRatio(Qt::black, Qt::white), 21.0);
    EXPECT_DOUBLE_EQ(windowcolors::contrastRatio(Qt::white, Qt::white), 1.0);
    EXPECT_NEAR(windowcolors::contrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);
    EXPECT_NEAR(windowcolors::contrastRatio(QColor(0x94, 0x94, 0x94), Qt::white), 3.03, 0.01);
}

TEST(ContrastTest, MixesAsLittleAsReachesTheRatio)
{
    const QColor from(32, 32, 32);
    const QColor mixed = windowcolors::mixedForContrast(from, Qt::white, 3.0);
    EXPECT_GE(windowcolors::contrastRatio(from, mixed), 3.0);
    const QColor lessMixed(mixed.red() - 1, mixed.green() - 1, mixed.blue() - 1);
    EXPECT_LT(windowcolors::contrastRatio(from, lessMixed), 3.0) << "one step less falls short";
    EXPECT_EQ(windowcolors::mixedForContrast(from, QColor(40, 40, 40), 3.0), QColor(40, 40, 40)) << "out of reach";
}

struct EscapeCase {
    const char* name;
    QString title;
    QString shown;
};

std::ostream& operator<<(std::ostream& out, const EscapeCase& c) { return out << c.name; }

class TabTitleTest : public ::testing::TestWithParam<EscapeCase> {};

// The strip draws titles as plain text, so a title shows exactly as written.
TEST_P(TabTitleTest, AmpersandIsNoMnemonic)
{
    DocumentTabBar bar;
    bar.setTitles({"Table 1", GetParam().title}, 0);
    EXPECT_EQ(bar.tabText(1), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, TabTitleTest,
                         ::testing::Values(EscapeCase{"plain", "Sales", "Sales"},
                                           EscapeCase{"one_ampersand", "R&D", "R&D"},
                                           EscapeCase{"doubled_already", "a&&b", "a&&b"},
                                           EscapeCase{"trailing", "x&", "x&"},
                                           EscapeCase{"empty_caption", "", ""},
                                           EscapeCase{"markup_stays_text", "<b>bold</b>", "<b>bold</b>"},
                                           EscapeCase{"letters_beyond_ascii", "Umsätze 売上 📈", "Umsätze 売上 📈"}));

TEST(TabBarTest, TabsAreAsWideAsTheirTitleWithinBounds)
{
    DocumentTabBar bar;
    bar.setTitles({"A", QString(200, QChar('W')), "Table 3"}, 0);
    ASSERT_EQ(bar.count(), 3);
    EXPECT_EQ(bar.tabSizeHint(0).width(), tabstyle::minimumTabWidth);
    EXPECT_EQ(bar.tabSizeHint(1).width(), tabstyle::maximumTabWidth);
    EXPECT_EQ(bar.tabSizeHint(2).height(), tabstyle::recommendedBarHeight);
    EXPECT_FALSE(bar.isMovable());
}

} // namespace
