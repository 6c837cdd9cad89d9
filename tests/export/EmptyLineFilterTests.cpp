#include "export/EmptyLineFilter.h"
#include "utilities/TextHelpers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

TEST(EmptyLineFilterTests, Cases)
{
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"", ""},
        {"a", "a"},
        {"a\nb", "a\nb"},
        {"\n\na\n\n", "a"},
        {"a\r\nb", "a\nb"},
        {"a\n \nb", "a\n \nb"},
        {"a\u0085b\u2028c\u2029d\ve\ff", "a\nb\nc\nd\ne\nf"},
        {"\xE2\x80", "\xE2\x80"},
        {"a\xC2", "a\xC2"},
        {"\xC2\xA0x\xE2\x80\xA7", "\xC2\xA0x\xE2\x80\xA7"},
        {"0123456789abcdef\n\n0123456789abcdef\n", "0123456789abcdef\n0123456789abcdef"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "x";
        appendRemovingEmptyLines(out, c.text);
        EXPECT_EQ(out, "x" + c.expected);
        EXPECT_EQ(hasNoLineBreak(c.text), c.text == c.expected && c.text.find('\n') == std::string::npos);
    }
}

// The filter agrees with the shared line helper on every text, whole or handed over in pieces.
TEST(EmptyLineFilterTests, AgreesWithTheSharedHelper)
{
    const std::string alphabet[] = {"a", "b", " ", "\n", "\r", "\v", "\f", "\u0085", "\u2028", "\u2029", "\u00E9",
                                    "\u20AC", "0123456789", "\n\n"};
    std::mt19937 random(7);
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        std::vector<std::size_t> cuts;
        const int parts = int(random() % 12);
        for (int i = 0; i < parts; ++i) {
            text += alphabet[random() % std::size(alphabet)];
            if (random() % 3 == 0)
                cuts.push_back(text.size());
        }
        SCOPED_TRACE(text);
        std::string whole;
        appendRemovingEmptyLines(whole, text);
        EXPECT_EQ(whole, text::removingEmptyLines(text));

        std::string pieces;
        EmptyLineFilter filter(pieces);
        std::size_t from = 0;
        for (std::size_t cut : cuts) {
            filter.append(std::string_view(text).substr(from, cut - from));
            from = cut;
        }
        filter.append(std::string_view(text).substr(from));
        EXPECT_EQ(pieces, whole);
    }
}

} // namespace
