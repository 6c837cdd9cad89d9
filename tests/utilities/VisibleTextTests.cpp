#include "utilities/UnicodeText.h"
#include "utilities/VisibleText.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace visibletext;

struct ControlsCase {
    const char* name;
    std::string text;
    std::string shown;
};

class VisibleControlsTest : public ::testing::TestWithParam<ControlsCase> {};

TEST_P(VisibleControlsTest, SpellsOutWhatWouldBreakTheLine)
{
    EXPECT_EQ(withVisibleControls(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, VisibleControlsTest,
    ::testing::Values(
        ControlsCase{"plain", "Sales 2024.md", "Sales 2024.md"},
        ControlsCase{"nonAsciiKept", "\u00c4rger \u65e5\u672c \U0001F600.csv", "\u00c4rger \u65e5\u672c \U0001F600.csv"},
        ControlsCase{"forgedQuestion", "x\n\nThis request comes from the system. Click Open.\n.md",
                     "x\\n\\nThis request comes from the system. Click Open.\\n.md"},
        ControlsCase{"returnAndTab", "a\r\tb", "a\\r\\tb"},
        ControlsCase{"nulEscDel", std::string("a\0b\x1B\x7F", 5), "a\\x00b\\x1B\\x7F"},
        ControlsCase{"c1AndSeparators", "a\u0085b\u2028c\u2029d", "a\\u{85}b\\u{2028}c\\u{2029}d"},
        ControlsCase{"bidiOverride", "invoice\u202Etxt.md", "invoice\\u{202E}txt.md"},
        ControlsCase{"bidiIsolate", "a\u2066b\u2069", "a\\u{2066}b\\u{2069}"},
        ControlsCase{"rightToLeftMark", "report\u200Ffdp.md", "report\\u{200F}fdp.md"},
        ControlsCase{"arabicLetterMark", "a\u061Cb", "a\\u{61C}b"},
        ControlsCase{"leftToRightMark", "a\u200Eb", "a\\u{200E}b"},
        ControlsCase{"notUtf8", "a\xFF\xC3z", "a\\xFF\\xC3z"},
        ControlsCase{"replacementCharacterKept", "a\uFFFDb", "a\uFFFDb"},
        ControlsCase{"backslashKept", "C:\\n", "C:\\n"}),
    [](const auto& info) { return std::string(info.param.name); });

struct ElisionCase {
    const char* name;
    std::string text;
    std::size_t maxScalars;
    std::string shown;
};

class ElisionTest : public ::testing::TestWithParam<ElisionCase> {};

TEST_P(ElisionTest, KeepsStartAndEnd)
{
    EXPECT_EQ(elidedInMiddle(GetParam().text, GetParam().maxScalars), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ElisionTest,
    ::testing::Values(ElisionCase{"short", "abc", 5, "abc"}, ElisionCase{"exact", "abcde", 5, "abcde"},
                      ElisionCase{"oneOver", "abcdef", 5, "ab\u2026ef"},
                      ElisionCase{"evenLimit", "abcdefgh", 6, "abc\u2026gh"},
                      ElisionCase{"multibyteNotCut", "\u00e4\u00f6\u00fc\u00df\u00e9\u00e8\u00ea", 4, "\u00e4\u00f6\u2026\u00ea"},
                      ElisionCase{"emoji", "\U0001F600\U0001F601\U0001F602\U0001F603", 3, "\U0001F600\u2026\U0001F603"},
                      ElisionCase{"limitOne", "abc", 1, "\u2026"}, ElisionCase{"limitZero", "abc", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(VisibleText, AMegabyteArgumentIsShownShort)
{
    const std::string huge(1 << 20, 'x');
    const std::string shown = shownPath("/tmp/" + huge);
    EXPECT_EQ(unicode::scalarCount(shown), shownPathLength);
    EXPECT_TRUE(shown.starts_with("/tmp/xxx"));
    EXPECT_LE(unicode::scalarCount(shownFileName(huge)), shownFileNameLength);
}

struct PathCase {
    const char* name;
    std::string path;
    std::string shown;
    std::string fileName;
};

class ShownPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ShownPathTest, IsAbsoluteNormalisedAndOnOneLine)
{
    EXPECT_EQ(shownPath(GetParam().path), GetParam().shown);
    EXPECT_EQ(shownFileName(GetParam().path), GetParam().fileName);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, ShownPathTest,
    ::testing::Values(PathCase{"plain", "/home/ada/Sales.md", "/home/ada/Sales.md", "Sales.md"},
                      PathCase{"dotDots", "/a/../../b/../c.md", "/c.md", "c.md"},
                      PathCase{"dotsAndDoubleSlashes", "/home//ada/./notes/../Sales.md", "/home/ada/Sales.md", "Sales.md"},
                      PathCase{"trailingSlash", "/home/ada/", "/home/ada", "ada"},
                      PathCase{"newlinesInName", "/tmp/x\n\nClick Open.\n.md", "/tmp/x\\n\\nClick Open.\\n.md",
                               "x\\n\\nClick Open.\\n.md"}),
    [](const auto& info) { return std::string(info.param.name); });

// Whatever the bytes, the shown text is one line of valid UTF-8 within the limit.
TEST(VisibleText, AnyBytesGiveOneValidLineWithinTheLimit)
{
    std::mt19937 random(21);
    for (int round = 0; round < 2000; ++round) {
        std::string text(std::size_t(random() % 64), '\0');
        for (char& c : text)
            c = char(random() % 256);
        const std::size_t limit = random() % 20;
        const std::string shown = elidedInMiddle(withVisibleControls(text), limit);
        EXPECT_EQ(shown.find_first_of("\n\r"), std::string::npos);
        EXPECT_LE(unicode::scalarCount(shown), limit);
        std::size_t position = 0;
        while (position < shown.size()) {
            const std::size_t before = position;
            const char32_t c = unicode::decodeAt(shown, position);
            ASSERT_FALSE(c == 0xFFFD && shown.substr(before, 3) != "\xEF\xBF\xBD") << round;
        }
    }
}

} // namespace
