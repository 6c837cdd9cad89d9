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

TEST_P(TextDecodingTest, FileTextDecodesAsDecodeTextAndLendsUtf8WhereItLies)
{
    const DecodingCase& c = GetParam();
    const FileText lent{std::string_view(c.bytes)};
    EXPECT_EQ(lent.text(), c.text);
    EXPECT_EQ(lent.encoding(), c.encoding);
    const bool isUtf8 = c.encoding == TextEncoding::utf8 || c.encoding == TextEncoding::utf8WithByteOrderMark;
    EXPECT_EQ(lent.isLent(), isUtf8);
    if (isUtf8) {
        EXPECT_EQ(lent.text().data() + lent.text().size(), c.bytes.data() + c.bytes.size());
    }
    const FileText owned{std::string(c.bytes)};
    EXPECT_EQ(owned.text(), c.text);
    EXPECT_EQ(owned.encoding(), c.encoding);
}

INSTANTIATE_TEST_SUITE_P(Files, TextDecodingTest, testing::ValuesIn(decodingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

struct UndecodableCase {
    const char* name;
    std::string bytes;
    TextEncoding encoding;
    std::size_t byteOffset;
    // Counted in the text before the fault.
    std::size_t line;
};

const UndecodableCase undecodableCases[] = {
    {"UTF-16LE odd byte count", "\xFF\xFE" "a\0b"s, TextEncoding::utf16LittleEndian, 4, 1},
    {"UTF-16LE odd byte count after a line", "\xFF\xFE" "a\0\n\0b"s, TextEncoding::utf16LittleEndian, 6, 2},
    {"UTF-16BE lone high surrogate", "\xFE\xFF" "\xD8\x3D\0a"s, TextEncoding::utf16BigEndian, 2, 1},
    {"UTF-16LE high surrogate at end", "\xFF\xFE" "a\0\x3D\xD8"s, TextEncoding::utf16LittleEndian, 4, 1},
    {"UTF-16LE lone low surrogate", "\xFF\xFE" "\x00\xDE"s, TextEncoding::utf16LittleEndian, 2, 1},
    {"UTF-16LE lone low surrogate after LF and CR LF", "\xFF\xFE" "a\0\n\0b\0\r\0\n\0\x00\xDE"s,
     TextEncoding::utf16LittleEndian, 12, 3},
    {"UTF-32LE short", "\xFF\xFE\0\0" "a\0\0"s, TextEncoding::utf32LittleEndian, 4, 1},
    {"UTF-32BE beyond U+10FFFF", "\0\0\xFE\xFF" "\0\x11\0\0"s, TextEncoding::utf32BigEndian, 4, 1},
    {"UTF-32LE surrogate", "\xFF\xFE\0\0" "\x00\xD8\0\0"s, TextEncoding::utf32LittleEndian, 4, 1},
    {"UTF-8 mark with invalid bytes", "\xEF\xBB\xBF" "ab\xE9"s, TextEncoding::utf8WithByteOrderMark, 5, 1},
    {"UTF-8 mark with invalid bytes after a lone CR", "\xEF\xBB\xBF" "a\rb\xE9"s, TextEncoding::utf8WithByteOrderMark, 6, 2},
};

TEST(TextDecodingErrors, RefuseBytesThatBreakTheirByteOrderMarkNamingByteAndLine)
{
    for (const UndecodableCase& c : undecodableCases) {
        SCOPED_TRACE(c.name);
        try {
            decodeText(c.bytes);
            ADD_FAILURE() << "decoded without error";
        } catch (const TextDecodingError& error) {
            EXPECT_EQ(error.encoding(), c.encoding);
            EXPECT_EQ(error.byteOffset(), c.byteOffset);
            const std::string message = error.what();
            EXPECT_NE(message.find(textEncodingName(c.encoding)), std::string::npos) << message;
            EXPECT_TRUE(message.ends_with(" at byte " + std::to_string(c.byteOffset) + " (line " + std::to_string(c.line) + ")"))
                << message;
        }
        // The readers that lend valid UTF-8 in place decode everything else as decodeText does.
        EXPECT_THROW(FileText(std::string_view(c.bytes)), TextDecodingError);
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
