#include "export/HTMLExportDefaults.h"

#include <gtest/gtest.h>

namespace {

class HTMLExportDefaultsTests : public ::testing::Test {
protected:
    std::shared_ptr<InMemorySettingsStore> store = std::make_shared<InMemorySettingsStore>();
    AppSettings settings{store};
};

TEST_F(HTMLExportDefaultsTests, FallbacksWhenNothingIsStored)
{
    EXPECT_EQ(oddRowBackground(settings), "white");
    EXPECT_EQ(evenRowBackground(settings), "#efefef");
    EXPECT_EQ(cellPrefixOverride(settings), "col");
}

TEST_F(HTMLExportDefaultsTests, ValuesThatAreNotTextGiveTheFallback)
{
    store->setValue(oddRowBackgroundDefaultsKey, std::int64_t(3));
    store->setValue(cellPrefixOverrideDefaultsKey, true);
    EXPECT_EQ(oddRowBackground(settings), "white");
    EXPECT_EQ(cellPrefixOverride(settings), "col");
}

TEST_F(HTMLExportDefaultsTests, PlainColoursAreUsedAndEverythingElseFallsBack)
{
    struct Case {
        std::string stored;
        bool plain;
    } cases[] = {
        {"red", true},
        {"RebeccaPurple", true},
        {"#abc", true},
        {"#abcd", true},
        {"#A0B1C2", true},
        {"#a0b1c2d3", true},
        {"rgb(1, 2, 3)", true},
        {"rgba(10%,20%,30%,0.5)", true},
        {"RGB(255 0 0 / 50%)", true},
        {"hsl(120, 50%, 25%)", true},
        {"hsla(-120 50% 25% .5)", true},
        {"", false},
        {"#ab", false},
        {"#abcde", false},
        {"#ggg", false},
        {"red blue", false},
        {"rgb(123)", false},
        {"rgb(1,2)", false},
        {"rgb(1,2,3,4,5)", false},
        {"rgb(1,2,3", false},
        {"rgb(1px,2,3)", false},
        {"url(x)", false},
        {"red; color: blue", false},
        {"white }</style><script>alert(1)</script>", false},
        {"}</style><script>", false},
        {"\"><b>", false},
        {"red\n", false},
        {std::string(100000, 'a'), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored.substr(0, 40));
        EXPECT_EQ(isPlainCSSColour(c.stored), c.plain);
        store->setValue(oddRowBackgroundDefaultsKey, c.stored);
        store->setValue(evenRowBackgroundDefaultsKey, c.stored);
        EXPECT_EQ(oddRowBackground(settings), c.plain ? c.stored : "white");
        EXPECT_EQ(evenRowBackground(settings), c.plain ? c.stored : "#efefef");
    }
}

TEST_F(HTMLExportDefaultsTests, ClassPrefixKeepsOnlyNameCharacters)
{
    struct Case {
        std::string stored;
        std::string prefix;
    } cases[] = {
        {"cell", "cell"},
        {"my-col_2", "my-col_2"},
        {"größe", "größe"},
        {"a\"b<c>d e", "abcde"},
        {"}</style><script>", "stylescript"},
        {"", "col"},
        {"\"<>' ", "col"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        store->setValue(cellPrefixOverrideDefaultsKey, c.stored);
        EXPECT_EQ(cellPrefixOverride(settings), c.prefix);
    }
}

} // namespace
