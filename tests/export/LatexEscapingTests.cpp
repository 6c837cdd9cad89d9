#include "export/LatexEscaping.h"

#include <gtest/gtest.h>

namespace {

TEST(LatexEscapingTests, EveryPartEscapesForLiteralText)
{
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"plain Größe", "plain Größe"},
        {"50%", "50\\%"},
        {"R&D", "R\\&D"},
        {"a_b #1 $5", "a\\_b \\#1 \\$5"},
        {"a{b}", "a\\{b\\}"},
        {"C:\\dir", "C:\\textbackslash{}dir"},
        {"\\\\", "\\textbackslash{}\\textbackslash{}"},
        {"~/x^2", "\\textasciitilde{}/x\\textasciicircum{}2"},
        {"\\&", "\\textbackslash{}\\&"},
        // Under the default font encoding these print as other glyphs when typed as they are.
        {"a<b>c", "a\\textless{}b\\textgreater{}c"},
        {"x | y", "x \\textbar{} y"},
        {"1--2", "1-{}-2"},
        {"a---b", "a-{}-{}-b"},
        {"-x-", "-x-"},
        {"--", "-{}-"},
        {"-{}-", "-\\{\\}-"},
        {"<<>>||", "\\textless{}\\textless{}\\textgreater{}\\textgreater{}\\textbar{}\\textbar{}"},
        {"", ""},
    };
    const LatexEscaping escaping;
    for (const auto& c : cases) {
        for (auto part : {EscapingPart::caption, EscapingPart::heading, EscapingPart::cell}) {
            SCOPED_TRACE(c.text + " part " + std::to_string(int(part)));
            EXPECT_EQ(escaping.escape(c.text, part), c.escaped);
            std::string appended = "x";
            escaping.appendEscaped(appended, c.text, part);
            EXPECT_EQ(appended, "x" + c.escaped);
            EXPECT_EQ(escaping.unescape(c.escaped, part), c.text);
        }
    }
}

TEST(LatexEscapingTests, LineBreaksBecomeOneLineFeedAndControlsVanish)
{
    struct Case {
        std::string text;
        std::string escaped;
    } cases[] = {
        {"a\nb", "a\nb"},
        {"a \n  \n b", "a\nb"},
        {"a\r\n\rb", "a\nb"},
        {"a\fb\vc", "a\nb\nc"},
        {"a\u0085b\u2028c\u2029d", "a\nb\nc\nd"},
        {"\n\nx", "\nx"},
        {"a  b\tc", "a  b\tc"},
        {"a\x01" "b\x1B\x7F", "ab"},
    };
    const LatexEscaping escaping;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(escaping.escape(c.text, EscapingPart::caption), c.escaped);
        EXPECT_EQ(escaping.escape(c.text, EscapingPart::cell), c.escaped);
    }
}

TEST(LatexEscapingTests, SetsPerPart)
{
    const LatexEscaping escaping("{}", "&", "%");
    EXPECT_EQ(escaping.escapeCharacters(EscapingPart::caption), "{}");
    EXPECT_EQ(escaping.escape("{&%}\\", EscapingPart::caption), "\\{&%\\}\\textbackslash{}");
    EXPECT_EQ(escaping.escape("{&%}", EscapingPart::heading), "{\\&%}");
    EXPECT_EQ(escaping.escape("{&%}~", EscapingPart::cell), "{&\\%}~");
    EXPECT_EQ(escaping.escape("<|>--", EscapingPart::cell), "<|>--");
    EXPECT_EQ(LatexEscaping().escapeCellCharacters(), "\\{}&%$#_~^<>|-");
}

TEST(LatexEscapingTests, UnescapeKeepsOtherBackslashes)
{
    const LatexEscaping escaping;
    EXPECT_EQ(escaping.unescape("\\textbf{x}", EscapingPart::cell), "\\textbf{x}");
    EXPECT_EQ(escaping.unescape("a\\", EscapingPart::cell), "a\\");
    EXPECT_EQ(escaping.unescape("\\~", EscapingPart::cell), "\\~");
    EXPECT_EQ(escaping.unescape("-{}x", EscapingPart::cell), "-{}x");
    EXPECT_EQ(escaping.unescape("\\textless", EscapingPart::cell), "\\textless");
}

} // namespace
