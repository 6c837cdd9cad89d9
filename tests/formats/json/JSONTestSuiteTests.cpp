#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONFlatArrayParser.h"
#include "formats/json/JSONScalarParser.h"
#include "formats/json/JSONTraits.h"

#include "JSONTestSuiteSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>

namespace json {
namespace {

// What the import would make of a file: read its layout, then its array.
struct Outcome {
    std::string text;
    bool accepted = false;
    std::size_t objects = 0;
    std::string expected; // of the refusal
};

Outcome readDocument(const std::string& text)
{
    Outcome outcome;
    outcome.text = text;
    try {
        traitsFromJSON(text);
        JSONArrayReader reader(text);
        while (reader.next() != nullptr)
            ++outcome.objects;
        outcome.accepted = true;
    } catch (const JSONParseError& error) {
        outcome.expected = error.expected();
    }
    return outcome;
}

std::map<std::string, Outcome> readSuite()
{
    std::map<std::string, Outcome> outcomes;
    for (const auto& [name, text] : testing_support::readSuiteFiles())
        outcomes[name] = readDocument(text);
    return outcomes;
}

const std::map<std::string, Outcome>& suite()
{
    static const std::map<std::string, Outcome> outcomes = readSuite();
    return outcomes;
}

std::string reasonOf(const Outcome& outcome)
{
    if (outcome.expected == "\"[\" at the start of the document")
        return "not an array";
    if (outcome.expected == "an object or \"]\"" || outcome.expected == "an object")
        return "an element is not an object";
    return "refused: expected " + outcome.expected;
}

// Every input, however malformed or deeply nested, ends in a table's worth of
// objects or in a parse error; any other outcome ends the test.
TEST(JSONTestSuite, everyFileEndsInObjectsOrAClearError)
{
    ASSERT_EQ(suite().size(), testing_support::suiteFileCount);
    for (const auto& [name, outcome] : suite()) {
        if (!outcome.accepted) {
            EXPECT_FALSE(outcome.expected.empty()) << name;
        }
    }
}

// Valid JSON that is not an array of flat objects (lone scalars, top-level
// objects, arrays of scalars or arrays) is refused by design; the list in the
// data folder names each such file with the reason.
TEST(JSONTestSuite, refusesValidFilesOnlyWhenTheyHoldNoArrayOfFlatObjects)
{
    const std::map<std::string, std::string> refused = testing_support::refusedValidFiles();
    ASSERT_FALSE(refused.empty());
    for (const auto& [name, outcome] : suite()) {
        if (!name.starts_with("y_"))
            continue;
        if (testing_support::acceptedValidFiles.contains(name)) {
            EXPECT_TRUE(outcome.accepted) << name;
            continue;
        }
        ASSERT_TRUE(refused.contains(name)) << name << " is neither accepted nor listed as refused";
        EXPECT_FALSE(outcome.accepted) << name;
        EXPECT_EQ(reasonOf(outcome), refused.at(name)) << name;
    }
}

// The single scalar of "[value]", or nothing for other shapes.
std::optional<std::string_view> loneScalar(std::string_view text)
{
    while (!text.empty() && (text.back() == '\n' || text.back() == ' '))
        text.remove_suffix(1);
    if (!text.starts_with('[') || !text.ends_with(']'))
        return std::nullopt;
    const std::string_view inner = text.substr(1, text.size() - 2);
    std::string_view rest = inner;
    if (!JSONScalarParser::parse(rest) || !rest.empty())
        return std::nullopt;
    return inner;
}

// The valid strings and numbers, as member values, read and write back to the
// same values (surrogate pairs, escaped quotes and controls, big exponents).
TEST(JSONTestSuite, validScalarsWriteBackToTheSameValues)
{
    std::size_t checked = 0;
    for (const auto& [name, outcome] : suite()) {
        const auto scalar = loneScalar(outcome.text);
        if (!name.starts_with("y_") || !scalar)
            continue;
        const std::string wrapped = "[{\"k\":" + std::string(*scalar) + "}]";
        std::string_view document = wrapped;
        const std::vector<JSONObject> objects = JSONFlatArrayParser::parse(document);
        std::string written;
        JSONFlatArrayParser().print(objects, written);
        document = written;
        EXPECT_EQ(JSONFlatArrayParser::parse(document), objects) << name << ": " << written;
        ++checked;
    }
    EXPECT_GT(checked, 50u);
}

// Invalid JSON that this format reads on purpose.
TEST(JSONTestSuite, acceptsOnlyTheInvalidFilesItsOwnRulesAllow)
{
    for (const auto& [name, outcome] : suite()) {
        if (name.starts_with("n_")) {
            EXPECT_EQ(outcome.accepted, testing_support::acceptedInvalidFiles.contains(name)) << name;
        }
    }
}

} // namespace
} // namespace json
