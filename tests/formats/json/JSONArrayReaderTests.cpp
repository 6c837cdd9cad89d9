#include "formats/json/JSONArrayReader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace json {
namespace {

TEST(JSONArrayReader, handsOutOneObjectAtATimeWithTextsLeftInTheDocument)
{
    const std::string document = R"( [{"name":"plain","n":1},{"name":"esc\u00e9","name":"last"}] tail)";
    JSONArrayReader reader(document);

    const JSONObjectView* first = reader.next();
    ASSERT_NE(first, nullptr);
    ASSERT_EQ(first->size(), 2u);
    EXPECT_EQ((*first)[0].key, "name");
    EXPECT_EQ((*first)[0].value.string(), "plain");
    EXPECT_EQ((*first)[0].value.string().data(), document.data() + document.find("plain"));
    EXPECT_EQ((*first)[1].value.intValue(), 1);

    const JSONObjectView* second = reader.next();
    ASSERT_NE(second, nullptr);
    ASSERT_EQ(second->size(), 1u);
    EXPECT_EQ((*second)[0].value.string(), "last");

    EXPECT_EQ(reader.next(), nullptr);
    EXPECT_EQ(reader.next(), nullptr);
    EXPECT_EQ(document.substr(reader.endOffset()), " tail");
}

TEST(JSONArrayReader, decodedTextsStayValidUntilTheNextObject)
{
    const std::string document = R"([{"a\tb":"x\ny","c":"\u20ac"},{"d":"\"q\""}])";
    JSONArrayReader reader(document);
    const JSONObjectView* object = reader.next();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ((*object)[0].key, "a\tb");
    EXPECT_EQ((*object)[0].value.string(), "x\ny");
    EXPECT_EQ((*object)[1].value.string(), "\xE2\x82\xAC");
    object = reader.next();
    ASSERT_NE(object, nullptr);
    EXPECT_EQ((*object)[0].value.string(), "\"q\"");
}

// Rows that repeat the keys of the row before are checked against it alone;
// each departure from it must still find every earlier key.
TEST(JSONArrayReader, keepsKeysUniqueWhenRowsRepeatOrDepartFromEachOther)
{
    const struct {
        std::string document;
        std::vector<std::vector<std::string>> keys; // per object
        std::vector<std::vector<std::int64_t>> values;
    } cases[] = {
        {R"([{"a":1,"b":2},{"a":3,"b":4}])", {{"a", "b"}, {"a", "b"}}, {{1, 2}, {3, 4}}},
        {R"([{"a":1,"b":2},{"a":3,"a":4}])", {{"a", "b"}, {"a"}}, {{1, 2}, {4}}},
        {R"([{"a":1},{"a":2,"b":3,"a":4}])", {{"a"}, {"a", "b"}}, {{1}, {4, 3}}},
        {R"([{"a":1,"b":2},{"b":3,"a":4,"b":5}])", {{"a", "b"}, {"b", "a"}}, {{1, 2}, {5, 4}}},
        {R"([{"\u0061":1},{"a":2,"\u0061":3},{"\u0061":4}])", {{"a"}, {"a"}, {"a"}}, {{1}, {3}, {4}}},
        {"[{\"caf\xC3\xA9\":1},{\"caf\xC3\xA9\":2,\"cafe\xCC\x81\":3}]",
         {{"caf\xC3\xA9"}, {"caf\xC3\xA9"}}, {{1}, {3}}},
        {R"([{"a":1,"b":2},{},{"a":3,"b":4,"a":5}])", {{"a", "b"}, {}, {"a", "b"}}, {{1, 2}, {}, {5, 4}}},
    };
    for (const auto& c : cases) {
        JSONArrayReader reader(c.document);
        for (std::size_t row = 0; row < c.keys.size(); ++row) {
            const JSONObjectView* object = reader.next();
            ASSERT_NE(object, nullptr) << c.document;
            ASSERT_EQ(object->size(), c.keys[row].size()) << c.document << " row " << row;
            for (std::size_t m = 0; m < object->size(); ++m) {
                EXPECT_EQ((*object)[m].key, c.keys[row][m]) << c.document << " row " << row;
                EXPECT_EQ((*object)[m].value.intValue(), c.values[row][m]) << c.document << " row " << row;
            }
        }
        EXPECT_EQ(reader.next(), nullptr) << c.document;
    }
}

TEST(JSONArrayReader, reportsTheFaultFurthestIntoTheText)
{
    const struct {
        std::string document;
        std::size_t line;
        std::size_t column;
        std::string expected;
    } cases[] = {
        {"{\"a\":1}", 1, 1, "\"[\" at the start of the document"},
        {"[\n  {\"a\":1},\n  {\"b\":{}}\n]", 3, 8, "a single value here (objects and arrays cannot be nested in a row)"},
        {"[{\"a\":1} {\"b\":2}]", 1, 10, "\",\" or \"]\""},
        {"[{\"a\":1}", 1, 9, "\",\" or \"]\""},
        {"[1]", 1, 2, "an object or \"]\""},
        {"[{},2]", 1, 5, "an object"},
        {"[{\"a\":\"open}]", 1, 7, "a closing quote for this string"},
        {"[{\"caf\xC3\xA9\" 1}]", 1, 10, "\":\" after the key"},
    };
    for (const auto& c : cases) {
        try {
            JSONArrayReader reader(c.document);
            while (reader.next() != nullptr) {
            }
            ADD_FAILURE() << "accepted " << c.document;
        } catch (const JSONParseError& error) {
            EXPECT_EQ(error.line(), c.line) << c.document;
            EXPECT_EQ(error.column(), c.column) << c.document;
            EXPECT_EQ(error.expected(), c.expected) << c.document;
        }
    }
}

// No depth of nesting reaches a recursion: the first nested bracket is refused.
TEST(JSONArrayReader, refusesDeepNestingAtItsStart)
{
    const std::string arrays(1'000'000, '[');
    JSONArrayReader arrayReader(arrays);
    EXPECT_THROW(arrayReader.next(), JSONParseError);

    std::string objects = "[";
    for (int i = 0; i < 200'000; ++i)
        objects += "{\"a\":";
    JSONArrayReader objectReader(objects);
    EXPECT_THROW(objectReader.next(), JSONParseError);
}

} // namespace
} // namespace json
