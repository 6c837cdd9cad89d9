#include "formats/Utf8Validation.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Utf8Validation, NamesTheFirstByteThatStartsNoValidSequence)
{
    struct Case {
        std::string text;
        std::size_t valid;
    };
    const Case cases[] = {
        {"", 0},
        {"plain ascii text, longer than sixteen bytes", 43},
        {"caf\xC3\xA9 \xE6\x9D\xB1 \xF0\x9F\x99\x82", 14},
        {"ab\xC3", 2},                 // cut short at the end
        {"ab\xC3(", 2},                // a lead byte without its continuation
        {"0123456789abcdef\x80", 16},  // a lone continuation byte
        {"\xC0\xAF", 0},               // overlong
        {"\xED\xA0\x80", 0},           // a surrogate
        {"\xF4\x90\x80\x80", 0},       // above U+10FFFF
        {"x\xFF", 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::validPrefixLength(c.text), c.valid) << c.text;
        EXPECT_EQ(utf8::validPrefixLengthOnThisThread(c.text), c.valid) << c.text;
    }
}

// Long texts are checked in parts on several threads: a sequence across the place where the
// second part would begin, and a fault at or near it, give what one pass gives.
TEST(Utf8Validation, ChecksLongTextsAsOnePassDoes)
{
    const std::size_t size = std::size_t(9) << 20;
    std::string text;
    while (text.size() < size / 2 - 2)
        text += text.size() % 64 ? "a" : "\xC3\xA9";
    text.resize(size / 2 - 2, 'a');
    text += "\xF0\x9F\x91\xA9"; // its continuation bytes stand where the text is halved
    text.resize(size, 'b');
    ASSERT_EQ(utf8::validPrefixLength(text), text.size());
    for (std::size_t at = size / 2 - 3; at <= size / 2 + 3; ++at) {
        for (const char fault : {'\x80', '\xC3', 'c'}) {
            const char kept = text[at];
            text[at] = fault;
            ASSERT_EQ(utf8::validPrefixLength(text), utf8::validPrefixLengthOnThisThread(text)) << "fault at " << at;
            text[at] = kept;
        }
    }
}

} // namespace
