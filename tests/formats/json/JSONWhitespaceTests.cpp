#include "formats/json/JSONWhitespace.h"

#include <gtest/gtest.h>

#include <string>

namespace json {
namespace {

// Every character that counts as whitespace, by its UTF-8 bytes.
const char* const whitespaceCharacters[] = {
    "\t", "\n", "\v", "\f", "\r", " ",
    "\xC2\x85", "\xC2\xA0", "\xE1\x9A\x80",
    "\xE2\x80\x80", "\xE2\x80\x81", "\xE2\x80\x82", "\xE2\x80\x83", "\xE2\x80\x84", "\xE2\x80\x85",
    "\xE2\x80\x86", "\xE2\x80\x87", "\xE2\x80\x88", "\xE2\x80\x89", "\xE2\x80\x8A",
    "\xE2\x80\xA8", "\xE2\x80\xA9", "\xE2\x80\xAF", "\xE2\x81\x9F", "\xE3\x80\x80",
};

// Characters next to the set, or byte sequences that only begin like one of it.
const char* const nearMisses[] = {
    "\x08", "\x0E", "\x1F", "x", "\xC2\x84", "\xC2\xA1", "\xC2",
    "\xE1\x9A\x81", "\xE2\x80\x8B" /* zero-width space */, "\xE2\x80\xA7", "\xE2\x80\xB0",
    "\xE2\x81\x9E", "\xE3\x80\x81", "\xE2\x80", "\xEF\xBB\xBF" /* byte-order mark */, "\xE2\x80\x41",
};

TEST(JSONWhitespace, recognisesEachCharacterOfTheSetByItsWholeSequence)
{
    for (const std::string character : whitespaceCharacters) {
        EXPECT_EQ(whitespaceLength(character + "x"), character.size()) << character;
        const std::string text = character + character + "x";
        std::string_view input = text;
        skipWhitespace(input);
        EXPECT_EQ(input, "x");
    }
    EXPECT_EQ(std::size(whitespaceCharacters), 25u);
}

TEST(JSONWhitespace, refusesCharactersOutsideTheSet)
{
    for (const std::string character : nearMisses) {
        EXPECT_EQ(whitespaceLength(character), 0u) << character;
        std::string_view input = character;
        skipWhitespace(input);
        EXPECT_EQ(input.size(), character.size());
    }
}

TEST(JSONWhitespace, runsCountCharactersNotBytes)
{
    struct Case {
        WhitespaceRun run;
        std::string input;
        bool reads;
        std::string rest;
    };
    const Case cases[] = {
        {WhitespaceRun::atLeast(0), "x", true, "x"},
        {WhitespaceRun::atLeast(1), "x", false, "x"},
        {WhitespaceRun::atLeast(1), "\xE3\x80\x80x", true, "x"},
        {WhitespaceRun::atLeast(2), "\xE3\x80\x80x", false, "\xE3\x80\x80x"},
        {WhitespaceRun::atLeast(1), " \t\n\r\f\xE3\x80\x80x", true, "x"},
        {WhitespaceRun::exactly(0), "  x", true, "  x"},
        {WhitespaceRun::exactly(2), "   x", true, " x"},
        {WhitespaceRun::exactly(2), " x", false, " x"},
    };
    for (const Case& c : cases) {
        std::string_view input = c.input;
        EXPECT_EQ(c.run.read(input), c.reads) << c.input;
        EXPECT_EQ(input, c.rest) << c.input;
    }
}

TEST(JSONWhitespace, documentLeadSkipsOneByteOrderMarkAndWhitespace)
{
    const std::pair<std::string, std::string> cases[] = {
        {"[", "["},
        {" \n\t[", "["},
        {"\xEF\xBB\xBF[", "["},
        {"\xEF\xBB\xBF \r\n[", "["},
        {"\xEF\xBB\xBF\xEF\xBB\xBF[", "\xEF\xBB\xBF["},
        {" \xEF\xBB\xBF[", "\xEF\xBB\xBF["},
    };
    for (const auto& [document, rest] : cases) {
        std::string_view input = document;
        skipDocumentLead(input);
        EXPECT_EQ(input, rest);
    }
}

} // namespace
} // namespace json
