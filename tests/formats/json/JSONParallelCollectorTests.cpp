#include "formats/json/JSONParallelCollector.h"

#include "formats/ImportProgress.h"
#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONColumnsCollector.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>

namespace json {
namespace {

// The collector's columns, read without anyone watching.
std::optional<std::vector<BuiltColumn>> collectInParts(std::string_view document, bool checkUtf8 = false,
                                                       std::size_t partSize = std::size_t(4) << 20)
{
    ImportProgress progress(ImportControl(), document.size());
    return JSONParallelCollector::collect(document, progress, checkUtf8, partSize);
}

// The columns of one pass over the whole array.
std::vector<BuiltColumn> onePass(std::string_view document)
{
    JSONArrayReader reader(document);
    JSONColumnsCollector collector;
    while (const JSONObjectView* object = reader.next())
        collector.appendRow(*object);
    return collector.build();
}

void expectSameColumns(const std::vector<BuiltColumn>& actual, const std::vector<BuiltColumn>& expected)
{
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i) {
        EXPECT_EQ(actual[i].heading, expected[i].heading) << "column " << i;
        EXPECT_EQ(actual[i].rowCount, expected[i].rowCount) << "column " << i;
        EXPECT_TRUE(actual[i].data == expected[i].data) << "column " << i;
    }
}

// Rows of every kind of value, with keys that come and go: one only in early rows, one only in
// late rows, and one spelled precomposed early and decomposed late (the same key).
std::string document(int rows, const std::string& separator, bool trickyStrings)
{
    std::string text = "[";
    for (int row = 1; row <= rows; ++row) {
        if (row > 1)
            text += "," + separator;
        text += "{\"id\":" + std::to_string(row) + ", \"name\":\"n" + std::to_string(row) + "\"";
        text += row % 3 ? ",\"real\":" + std::to_string(row) + ".5" : ",\"real\":null";
        if (row < 20)
            text += ",\"early\":true";
        if (row > rows - 20)
            text += ",\"late\":false";
        text += row < rows / 2 ? ",\"caf\xC3\xA9\":1" : ",\"cafe\xCC\x81\":2";
        if (trickyStrings)
            text += ",\"tricky\":\"},{\\\"id\\\":0},\\n{\" , \"more\":\"x}, {\\\"a\\\":\"";
        text += "}";
    }
    return text + separator + "]";
}

bool hasThreads() { return std::thread::hardware_concurrency() > 1; }

TEST(JSONParallelCollector, GivesTheColumnsOfOnePassWhereverTheCutsFall)
{
    if (!hasThreads())
        GTEST_SKIP() << "one thread only";
    for (const std::string separator : {"", "\n", " \r\n  "}) {
        const std::string text = document(400, separator, false);
        for (std::size_t partSize : {std::size_t(64), std::size_t(997), text.size() / 2}) {
            SCOPED_TRACE("separator " + std::to_string(separator.size()) + ", part size " + std::to_string(partSize));
            const auto columns = collectInParts(text, true, partSize);
            ASSERT_TRUE(columns.has_value());
            expectSameColumns(*columns, onePass(text));
        }
    }
}

TEST(JSONParallelCollector, CutsInsideStringsGiveTheSameColumnsOrNone)
{
    // Strings that look like object boundaries: a cut may fall in one, and then the part before
    // it misses its end, so the whole is refused rather than read wrongly.
    const std::string text = document(300, "\n", true);
    for (std::size_t partSize = 40; partSize < text.size(); partSize += 731) {
        SCOPED_TRACE("part size " + std::to_string(partSize));
        if (const auto columns = collectInParts(text, false, partSize))
            expectSameColumns(*columns, onePass(text));
    }
}

TEST(JSONParallelCollector, CatchesACutInsideAStringThatReadsOnAsObjects)
{
    if (!hasThreads())
        GTEST_SKIP() << "one thread only";
    // Two rows. Read from the "{" inside the first string, the rest is an array of two other
    // rows that ends at "]" inside the last string, so only the check that the first part ends
    // exactly at the cut can tell.
    const std::string text = "[{\"k\":\"" + std::string(40, 'x') + "},{\"},{\":1},{\":\":2}]\"}]";
    ASSERT_EQ(onePass(text).size(), 2u);
    EXPECT_FALSE(collectInParts(text, false, text.size() / 2).has_value());
}

TEST(JSONParallelCollector, RefusesWhatOnePassMustReport)
{
    const std::string good = document(400, "\n", false);
    struct Case {
        const char* description;
        std::string text;
        bool checkUtf8;
    };
    const Case cases[] = {
        {"a fault near the end", good.substr(0, good.size() - 60) + "}}]", false},
        {"a document cut short", good.substr(0, good.size() - 3), false},
        {"a nested value in a late row", good.substr(0, good.size() - 2) + ",{\"a\":[1]}]", false},
        {"bytes that are not UTF-8 in a late row", good.substr(0, good.size() - 2) + ",{\"a\":\"\xFF\"}]", true},
        {"bytes that are not UTF-8 after the array", good + "\xC3", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_FALSE(collectInParts(c.text, c.checkUtf8, 64).has_value());
    }
    // Without the check, bytes that are not UTF-8 are read as one pass reads them.
    if (hasThreads()) {
        const std::string text = cases[3].text;
        const auto columns = collectInParts(text, false, 64);
        ASSERT_TRUE(columns.has_value());
        expectSameColumns(*columns, onePass(text));
    }
}

TEST(JSONParallelCollector, LeavesShortDocumentsToOnePass)
{
    EXPECT_FALSE(collectInParts(document(10, "", false)).has_value());
    EXPECT_FALSE(collectInParts("[]", false, 1).has_value());
}

} // namespace
} // namespace json
