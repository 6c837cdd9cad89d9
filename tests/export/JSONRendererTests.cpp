#include "ExportTestSupport.h"

#include "export/JSONRenderer.h"
#include "formats/json/JSONSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

struct JSONCase {
    const char* description;
    Table table;
    std::int64_t options;
    std::string expected;
};

Table mixedTable()
{
    return makeTable({"name", "n", "ok", std::nullopt},
                     {{CellData::text("Ann"), CellData::integer(3), CellData::boolean(true), CellData::null()},
                      {CellData::text(""), CellData::real(2.5), CellData::empty(), CellData::text("42")}});
}

std::vector<JSONCase> jsonCases()
{
    return {
        {"kinds compact", mixedTable(), 0,
         R"([{"name":"Ann","n":3,"ok":true,"":null},{"name":"","n":2.5,"":"42"}])"},
        {"kinds pretty", mixedTable(), 1,
         "[\n  {\n    \"name\": \"Ann\",\n    \"n\": 3,\n    \"ok\": true,\n    \"\": null\n  },\n"
         "  {\n    \"name\": \"\",\n    \"n\": 2.5,\n    \"\": \"42\"\n  }\n]"},
        {"raw value 3 is pretty", makeTable({"a"}, textRows({{"x"}})), 3, "[\n  {\n    \"a\": \"x\"\n  }\n]"},
        {"raw value 2 is compact", makeTable({"a"}, textRows({{"x"}})), 2, R"([{"a":"x"}])"},
        {"no rows", makeTable({"a"}, {}), 0, "[]"},
        {"empty rows give empty objects", makeTable({"a", "b"}, textRows({{"", ""}, {"", ""}})), 0, "[{},{}]"},
        {"repeated headings lose no cell", makeTable({"A", "B", "A"}, textRows({{"x", "b", "y"}})), 0,
         R"([{"A":"x","B":"b","A 2":"y"}])"},
        {"columns without heading lose no cell", makeTable({std::nullopt, "B", std::nullopt}, textRows({{"x", "b", "y"}})),
         0, R"([{"":"x","B":"b","2":"y"}])"},
        {"texts unchanged", makeTable({" k "}, textRows({{"true"}})), 0, R"([{" k ":"true"}])"},
        {"infinities as numbers beyond the double range, NaN as null",
         makeTable({"a", "b", "c"}, {{CellData::real(std::numeric_limits<double>::infinity()),
                                      CellData::real(-std::numeric_limits<double>::infinity()), CellData::real(std::nan(""))}}),
         0, R"([{"a":1e999,"b":-1e999,"c":null}])"},
        {"texts escaped where JSON needs it", makeTable({"q\"k"}, textRows({{"a\\b\n"}})), 0,
         R"([{"q\"k":"a\\b\n"}])"},
    };
}

TEST(JSONRendererTests, RenderedText)
{
    for (const auto& c : jsonCases()) {
        SCOPED_TRACE(c.description);
        JSONRenderer renderer(c.table, JSONRenderOptions(c.options));
        EXPECT_EQ(renderer.renderedText(), c.expected);
        EXPECT_EQ(renderer.render(), std::vector<std::string>{c.expected});
        EXPECT_EQ(renderer.makeBuilder().text(), c.expected);
        EXPECT_EQ((JSONTableBody{c.table, JSONRenderOptions(c.options)}.text()), c.expected);
    }
}

TEST(JSONRendererTests, AgreesWithTheJSONFileOfTheTable)
{
    for (const auto& c : jsonCases()) {
        SCOPED_TRACE(c.description);
        const Document document = singleTableDocument(c.table);
        for (bool pretty : {false, true}) {
            EXPECT_EQ(JSONRenderer(c.table, JSONRenderOptions(pretty ? 1 : 0)).renderedText(),
                      json::JSONSerializer(JSONTraits{pretty}).serialize(document));
        }
    }
}

TEST(JSONRendererTests, BuilderWithoutBodyGivesEmptyText)
{
    EXPECT_EQ(JSONExportBuilder().text(), "");
    EXPECT_EQ(JSONExportBuilder(), JSONExportBuilder());
    EXPECT_NE(JSONExportBuilder{{"x"}}, JSONExportBuilder());
}

TEST(JSONRendererTests, RendersTheTableAsItWasGiven)
{
    Table table = makeTable({"a"}, textRows({{"x"}}));
    JSONRenderer renderer(table, JSONRenderOptions());
    table.changeCell(NewCell{Coordinates::first(), CellData::text("changed")});
    EXPECT_EQ(renderer.renderedText(), R"([{"a":"x"}])");
}

} // namespace
