#include "formats/json/JSONSerializer.h"

#include "DelimitedTableSupport.h"
#include "TestCaseNames.h"
#include "formats/json/JSONColumnKeys.h"
#include "formats/json/JSONFlatArrayParser.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace json {
namespace {

const CellData E = CellData::empty();
CellData t(const char* text) { return CellData::text(text); }

std::string serialize(const Table& table, bool pretty = false)
{
    return JSONSerializer(JSONTraits{pretty}).serialize(Document::singleTable(EditableTable(table)));
}

struct WriteCase {
    std::string description;
    Headings headings;
    CellRows rows;
    std::string compact;
};

const WriteCase writeCases[] = {
    {"each cell kind as its own value, an empty cell as no member", {"s", "b", "i", "d", "n", "e", "x"},
     {{t("x"), CellData::boolean(true), CellData::integer(3), CellData::real(3), CellData::null(), t(""), E}},
     R"([{"s":"x","b":true,"i":3,"d":3.0,"n":null,"e":""}])"},
    {"false, negative and extreme numbers", {"f", "i", "d", "inf"},
     {{CellData::boolean(false), CellData::integer(std::numeric_limits<std::int64_t>::min()), CellData::real(-1e-5),
       CellData::real(-HUGE_VAL)}},
     R"([{"f":false,"i":-9223372036854775808,"d":-1e-05,"inf":-1e999}])"},
    {"texts escaped as JSON needs, other characters as they are", {"k\"\\"},
     {{t("a\"b\\c\nd\te\x01 caf\xC3\xA9 \xF0\x9F\x98\x80")}},
     "[{\"k\\\"\\\\\":\"a\\\"b\\\\c\\nd\\te\\u0001 caf\xC3\xA9 \xF0\x9F\x98\x80\"}]"},
    {"members in column order, only the row's non-empty cells", {"a", "b", "c"},
     {{t("1"), E, t("3")}, {E, t("2"), E}}, R"([{"a":"1","c":"3"},{"b":"2"}])"},
    {"rows without cells are empty objects", {"a", "b"}, {{E, E}, {t("x"), E}, {E, E}}, R"([{},{"a":"x"},{}])"},
    {"a table whose cells are all empty gives an object per row", {"a"}, {{E}, {E}}, "[{},{}]"},
    {"a table without rows gives the empty array", {"a", "b"}, {}, "[]"},
    {"a table without columns or rows too", {}, {}, "[]"},
    // No two members of a row may share a key: reading keeps only the last of them.
    {"a repeated heading is numbered", {"A", "B", "A"}, {{t("x"), t("y"), t("z")}},
     R"([{"A":"x","B":"y","A 2":"z"}])"},
    {"a numbered key skips headings that are taken", {"A", "A", "A 2", "A"}, {{t("1"), t("2"), t("3"), t("4")}},
     R"([{"A":"1","A 3":"2","A 2":"3","A 4":"4"}])"},
    {"columns without heading are numbered alone", {std::nullopt, std::nullopt, "", "2"},
     {{t("1"), t("2"), t("3"), t("4")}}, R"([{"":"1","3":"2","4":"3","2":"4"}])"},
    {"canonically equivalent headings are the same key", {"caf\xC3\xA9", "cafe\xCC\x81"}, {{t("1"), t("2")}},
     "[{\"caf\xC3\xA9\":\"1\",\"cafe\xCC\x81 2\":\"2\"}]"},
    {"a column without any cell claims no key", {"A", "A", "B"}, {{E, t("x"), E}, {E, t("y"), t("z")}},
     R"([{"A":"x"},{"A":"y","B":"z"}])"},
    {"null counts as a cell", {"A", "A"}, {{CellData::null(), t("x")}}, R"([{"A":null,"A 2":"x"}])"},
};

class JSONWrite : public testing::TestWithParam<WriteCase> {};

TEST_P(JSONWrite, writesOneObjectPerRow)
{
    const WriteCase& c = GetParam();
    EXPECT_EQ(serialize(makeTable(c.headings, c.rows)), c.compact);
}

INSTANTIATE_TEST_SUITE_P(Cases, JSONWrite, testing::ValuesIn(writeCases),
                         [](const auto& info) { return testCaseName(info.param.description); });

TEST(JSONSerializer, prettyPrintsWithTwoSpacesAStep)
{
    const Table table = makeTable({"a", "b"}, {{CellData::integer(1), t("x")}, {E, E}});
    EXPECT_EQ(serialize(table, true), "[\n  {\n    \"a\": 1,\n    \"b\": \"x\"\n  },\n  {\n  }\n]");
    EXPECT_EQ(serialize(makeTable({"a"}, {}), true), "[\n\n]");
}

TEST(JSONSerializer, writesTheSelectedTableOfADocument)
{
    const auto markdownTable = [](const char* text) {
        return MarkdownTable(MarkdownTableVariant::bothPipes(), VersionableTable(makeTable({"k"}, {{t(text)}})));
    };
    TableSequence tables(MarkdownContents({MarkdownPart(markdownTable("first")), MarkdownPart(MarkdownPart::Lines{"text"}),
                                           MarkdownPart(markdownTable("second"))}));
    tables.setSelectedTableIndex(1);
    const JSONSerializer serializer(JSONTraits{false});
    EXPECT_EQ(serializer.serialize(Document::tableSequence(tables)), R"([{"k":"second"}])");
    EXPECT_EQ(serializer.serialize(Document::tableSequence(TableSequence())), "");
    EXPECT_EQ(serializer.serialize(Document::noTable(TableSequence())), "");
}

// A table long enough to be written in blocks on several threads, rows of every kind with
// texts to escape and empty cells, against the objects printed one by one.
TEST(JSONSerializer, writesALongTableAsItsObjectsOneAfterAnother)
{
    CellRows rows;
    std::vector<JSONObject> objects;
    for (int r = 1; r <= 20000; ++r) {
        const CellData cells[] = {CellData::integer(r), r % 5 ? t("x\"y") : E, CellData::real(r / 4.0),
                                  r % 7 ? CellData::boolean(r % 2) : CellData::null()};
        rows.push_back({cells[0], cells[1], cells[2], cells[3]});
        JSONObject object;
        object.assign("id", JSONScalar::makeInt(r));
        if (r % 5)
            object.assign("text", JSONScalar::makeString("x\"y"));
        object.assign("real", JSONScalar::makeDouble(r / 4.0));
        object.assign("flag", r % 7 ? JSONScalar::makeBoolean(r % 2) : JSONScalar::makeNull());
        objects.push_back(std::move(object));
    }
    const Table table = makeTable({"id", "text", "real", "flag"}, rows);
    for (const bool pretty : {false, true}) {
        std::string expected;
        JSONFlatArrayParser(pretty ? PrinterOptions::prettyPrinted() : PrinterOptions()).print(objects, expected);
        EXPECT_EQ(serialize(table, pretty), expected) << (pretty ? "pretty" : "compact");
    }
}

TEST(JSONColumnKeys, keepsTheHeadingsOfColumnsThatWriteNothing)
{
    const Table table = makeTable({"A", std::nullopt, "A", std::nullopt}, {{t("x"), E, E, t("y")}});
    EXPECT_EQ(columnKeys(table), (std::vector<std::string>{"A", "", "A", ""}));
}

TEST(JSONColumnKeys, numbersManyRepeatedHeadingsInOrder)
{
    const std::size_t count = 2000;
    const Table table = makeTable(Headings(count, "A"), CellRows{std::vector<CellData>(count, t("x"))});
    const std::vector<std::string> keys = columnKeys(table);
    ASSERT_EQ(keys.size(), count);
    EXPECT_EQ(keys[0], "A");
    for (std::size_t c = 1; c < count; ++c)
        ASSERT_EQ(keys[c], "A " + std::to_string(c + 1));
}

} // namespace
} // namespace json
