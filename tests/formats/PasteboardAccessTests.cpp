#include "formats/PasteboardAccess.h"

#include <gtest/gtest.h>

namespace {

using Item = InMemoryPasteboard::Item;

const std::string plain = PasteboardAccess::plainTextType();
const std::string tabular = PasteboardAccess::tabularTextType();

struct PasteboardCase {
    const char* description;
    std::vector<Item> items;
    std::optional<std::string> tabularText;
    std::optional<std::string> plainText;
};

const PasteboardCase pasteboardCases[] = {
    {"no items", {}, std::nullopt, std::nullopt},
    {"an item without text", {Item{{"public.png", "..."}}}, std::nullopt, std::nullopt},
    {"tab-separated text is preferred", {Item{{tabular, "t"}, {plain, "p\tq"}}}, "t", "p\tq"},
    {"tab-separated text without tabs still counts", {Item{{tabular, "one"}}}, "one", std::nullopt},
    {"plain text with a tab", {Item{{plain, "a\tb"}}}, "a\tb", "a\tb"},
    {"plain text with a line feed", {Item{{plain, "a\nb"}}}, "a\nb", "a\nb"},
    {"plain text with a carriage return", {Item{{plain, "a\rb"}}}, "a\rb", "a\rb"},
    {"plain text of one line", {Item{{plain, "a b"}}}, std::nullopt, "a b"},
    {"only the first item is read", {Item{{plain, "a"}}, Item{{tabular, "x\ty"}, {plain, "z"}}}, std::nullopt, "a"},
    {"an empty first item hides the others", {Item{}, Item{{plain, "a\tb"}}}, std::nullopt, std::nullopt},
};

TEST(PasteboardAccess, ReadsTheFirstItemOnly)
{
    for (const PasteboardCase& c : pasteboardCases) {
        const PasteboardAccess access(std::make_shared<InMemoryPasteboard>(c.items));
        EXPECT_EQ(access.tabularText(), c.tabularText) << c.description;
        EXPECT_EQ(access.plainText(), c.plainText) << c.description;
    }
}

TEST(PasteboardAccess, ReadsTheGeneralPasteboardInstalledAtTheTimeOfTheCall)
{
    const std::shared_ptr<Pasteboard> previous = generalPasteboard();
    const PasteboardAccess access;
    auto pasteboard = std::make_shared<InMemoryPasteboard>();
    setGeneralPasteboard(pasteboard);
    pasteboard->setString("a\tb", tabular);
    pasteboard->setString("a b", plain);
    EXPECT_EQ(access.tabularText(), "a\tb");
    EXPECT_EQ(access.plainText(), "a b");
    pasteboard->clearContents();
    EXPECT_EQ(access.plainText(), std::nullopt);
    setGeneralPasteboard(previous);
}

TEST(PasteboardAccess, TabularTextHoldsATabOrALineBreak)
{
    for (const char* text : {"\t", "\n", "\r", "a\tb", "x\r\n"})
        EXPECT_TRUE(PasteboardAccess::isTabular(text)) << testing::PrintToString(text);
    for (const char* text : {"", "a b", "a,b;c", "\v\f"})
        EXPECT_FALSE(PasteboardAccess::isTabular(text)) << testing::PrintToString(text);
}

} // namespace
