#include "utilities/StringPadding.h"

#include <gtest/gtest.h>

namespace {

struct PaddingCase {
    std::string text;
    std::int64_t length;
    std::string pad;
    StringPadding alignment;
    std::string result;
};

void PrintTo(const PaddingCase& c, std::ostream* os)
{
    *os << testing::PrintToString(c.text) << " to " << c.length << " with " << testing::PrintToString(c.pad) << " aligned "
        << int(c.alignment);
}

class PadString : public testing::TestWithParam<PaddingCase> {};

TEST_P(PadString, PadsByUnicodeScalars)
{
    EXPECT_EQ(padString(GetParam().text, GetParam().length, GetParam().pad, GetParam().alignment), GetParam().result);
}

const std::string eAcute = "e\xCC\x81";          // e and a combining acute accent: two scalars, one character
const std::string accentedPad = "\xCC\x81";      // the combining accent alone as pad text
const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man, joiner, woman: one character

INSTANTIATE_TEST_SUITE_P(Cases, PadString, testing::Values(
    PaddingCase{"ab", 5, " ", StringPadding::left, "   ab"},
    PaddingCase{"ab", 5, " ", StringPadding::right, "ab   "},
    PaddingCase{"ab", 5, " ", StringPadding::center, " ab  "},
    PaddingCase{"ab", 6, " ", StringPadding::center, "  ab  "},
    PaddingCase{"abc", 3, "-", StringPadding::left, "abc"},
    PaddingCase{"abcd", 3, "-", StringPadding::right, "abcd"},
    PaddingCase{"abcd", 3, "-", StringPadding::center, "abcd"},
    PaddingCase{"ab", 0, "-", StringPadding::left, "ab"},
    PaddingCase{"ab", -4, "-", StringPadding::center, "ab"},
    PaddingCase{"", 2, "-", StringPadding::right, "--"},
    PaddingCase{eAcute, 3, ".", StringPadding::left, "." + eAcute},
    PaddingCase{"\xC3\xA9", 3, ".", StringPadding::left, "..\xC3\xA9"},
    PaddingCase{family, 4, ".", StringPadding::right, family + "."},
    PaddingCase{"x", 4, "ab", StringPadding::right, "xababab"},
    PaddingCase{"x", 4, "ab", StringPadding::center, "abax" "bab"},
    PaddingCase{"x", 3, "", StringPadding::center, "x"},
    // The centre split counts characters: the padding "e´e´" is two characters.
    PaddingCase{"x", 3, eAcute, StringPadding::center, eAcute + "x" + eAcute},
    PaddingCase{"x", 4, accentedPad, StringPadding::left, accentedPad + accentedPad + accentedPad + "x"}
));

} // namespace
