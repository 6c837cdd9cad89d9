#include "formats/TextDecoding.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace std::string_literals;

struct DecodingCase {
    const char* name;
    std::string bytes;
    std::string text;
    TextEncoding encoding;
};

const DecodingCase decodingCases[] = {
    {"empty file", "", "", TextEncoding::utf8},
    {"ASCII", "a,b\n1,2", "a,b\n1,2", TextEncoding::utf8},
    {"UTF-8 without mark", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80",
     TextEncoding::utf8},
    {"UTF-8 with mark", "\xEF\xBB\xBF" "a\xC3\xA9", "a\xC3\xA9", TextEncoding::utf8WithByteOrderMark},
    {"UTF-8 mark only", "\xEF\xBB\xBF", "", TextEncoding::utf8WithByteOrderMark},
    {"UTF-16LE", "\xFF\xFE" "a\0\xE9\0\xAC\x20"s, "a\xC3\xA9\xE2\x82\xAC", TextEncoding::utf16LittleEndian},
    {"UTF-16BE", "\xFE\xFF" "\0a\0\xE9\x20\xAC"s, "a\xC3\xA9\xE2\x82\xAC", TextEncoding::utf16BigEndian},
    {"UTF-16LE surrogate pair", "\xFF\xFE" "\x3D\xD8\x00\xDE"s, "\xF0\x9F\x98\x80", TextEncoding::utf16LittleEndian},
    {"UTF-16BE surrogate pair", "\xFE\xFF" "\xD8\x3D\xDE\x00"s, "\xF0\x9F\x98\x80", TextEncoding::utf16BigEndian},
    {"UTF-32LE", "\xFF\xFE\0\0" "a\0\0\0" "\x00\xF6\x01\x00"s, "a\xF0\x9F\x98\x80", TextEncoding::utf32LittleEndian},
    {"UTF-32BE", "\0\0\xFE\xFF" "\0\0\0a" "\x00\x01\xF6\x00"s, "a\xF0\x9F\x98\x80", TextEncoding::utf32BigEndian},
    {"Windows-1252 e acute", "caf\xE9", "caf\xC3\xA9", TextEncoding::windows1252},
    {"Windows-1252 euro and quotes", "\x80 \x93x\x94", "\xE2\x82\xAC \xE2\x80\x9Cx\xE2\x80\x9D",
     TextEncoding::windows1252},
    {"Windows-1252 unassigned byte", "\x81", "\xC2\x81", TextEncoding::windows1252},
    {"overlong UTF-8 is Windows-1252", "\xC0\xAF", "\xC3\x80\xC2\xAF", TextEncoding::windows1252},
    {"UTF-8 surrogate is Windows-1252", "\xED\xA0\x80", "\xC3\xAD\xC2\xA0\xE2\x82\xAC", TextEncoding::windows1252},
    {"cut-off UTF-8 is Windows-1252", "ab\xC3", "ab\xC3\x83", TextEncoding::windows1252},
};

class TextDecodingTest : public testing::TestWithParam<DecodingCase> {};

TEST_P(TextDecodingTest, DecodesToUtf8AndReportsTheEncoding)
{
    const DecodingCase& c = GetParam();
    const DecodedText decoded = decodeText(c.bytes);
    EXPECT_EQ(decoded.text, c.text);
    EXPECT_EQ(decoded.encoding, c.encoding) << textEncodingName(decoded.encoding);
}

TEST_P(TextDecodingTest, EncodingTheTextGivesTheBytesBack)
{
    const DecodingCase& c = GetParam();
    EXPECT_EQ(encodeText(c.text, c.encoding), c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Files, TextDecodingTest, testing::ValuesIn(decodingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct UndecodableCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::size_t byteOffset;
};

const UndecodableCase undecodableCases[] = {
    {"UTF-16LE odd byte count", "\xFF\xFE" "a\0b"s, TextEncoding::utf16LittleEndian, 4},
    {"UTF-16BE lone high surrogate", "\xFE\xFF" "\xD8\x3D\0a"s, TextEncoding::utf16BigEndian, 2},
    {"UTF-16LE high surrogate at end", "\xFF\xFE" "a\0\x3D\xD8"s, TextEncoding::utf16LittleEndian, 4},
    {"UTF-16LE lone low surrogate", "\xFF\xFE" "\x00\xDE"s, TextEncoding::utf16LittleEndian, 2},
    {"UTF-32LE short", "\xFF\xFE\0\0" "a\0\0"s, TextEncoding::utf32LittleEndian, 4},
    {"UTF-32BE beyond U+10FFFF", "\0\0\xFE\xFF" "\0\x11\0\0"s, TextEncoding::utf32BigEndian, 4},
    {"UTF-32LE surrogate", "\xFF\xFE\0\0" "\x00\xD8\0\0"s, TextEncoding::utf32LittleEndian, 4},
    {"UTF-8 mark with invalid bytes", "\xEF\xBB\xBF" "ab\xE9"s, TextEncoding::utf8WithByteOrderMark, 5},
};

TEST(TextDecodingErrors, RefuseBytesThatBreakTheirByteOrderMark)
{
    for (const UndecodableCase& c : undecodableCases) {
        SCOPED_TRACE(c.name);
        try {
            decodeText(c.bytes);
            ADD_FAILURE() << "decoded without error";
        } catch (const TextDecodingError& error) {
            EXPECT_EQ(error.encoding(), c.encoding);
            EXPECT_EQ(error.byteOffset(), c.byteOffset);
            EXPECT_NE(std::string(error.what()).find(textEncodingName(c.encoding)), std::string::npos) << error.what();
        }
    }
}

TEST(TextEncodingErrors, RefuseWhatTheEncodingCannotHold)
{
    EXPECT_THROW(encodeText("\xE4\xB8\xAD", TextEncoding::windows1252), TextEncodingError);
    EXPECT_THROW(encodeText("ok \xFF", TextEncoding::utf16LittleEndian), TextEncodingError);
    try {
        encodeText("ab\xF0\x9F\x98\x80", TextEncoding::windows1252);
        ADD_FAILURE() << "encoded without error";
    } catch (const TextEncodingError& error) {
        EXPECT_EQ(error.byteOffset(), 2u);
        EXPECT_STREQ(error.what(), "The character U+1F600 cannot be written in Windows-1252");
    }
}

TEST(TextEncoding, EveryWindows1252ByteSurvivesARoundTrip)
{
    std::string bytes;
    for (int b = 1; b < 256; ++b)
        bytes.push_back(static_cast<char>(b));
    bytes.push_back('\xE9'); // not valid UTF-8 after the last byte, so the whole text reads as Windows-1252
    const DecodedText decoded = decodeText(bytes);
    ASSERT_EQ(decoded.encoding, TextEncoding::windows1252);
    EXPECT_EQ(encodeText(decoded.text, TextEncoding::windows1252), bytes);
}

} // namespace
