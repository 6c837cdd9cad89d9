#include "DelimitedTableSupport.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONSerializer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace json {
namespace {

class JSONRoundTrip : public delimited::ImportTest {
protected:
    // Saves the table as a JSON document is saved without a choice of layout: as it was read.
    static std::string save(const Table& table)
    {
        const auto* metadata = dynamic_cast<const JSONTableMetadata*>(table.metadata().get());
        const JSONTraits traits = metadata ? metadata->traits() : JSONTraits{};
        return JSONSerializer(traits).serialize(Document::singleTable(EditableTable(table)));
    }
    static Table open(const std::string& text) { return JSONImporter().importTable(text, TableFactory(), ImportOptions()).table; }
};

// Files in the layout this program writes, including texts without any escape, come back byte
// for byte; so do escapes, written the one way JSON prefers.
TEST_F(JSONRoundTrip, savesWhatItOpenedByteForByte)
{
    const std::string texts[] = {
        R"([{"name":"Ann","age":31,"score":2.5,"member":true,"note":null},{"age":40},{},{"name":""}])",
        "[\n  {\n    \"caf\xC3\xA9\": \"\xF0\x9F\x98\x80 \xE2\x82\xAC\",\n    \"n\": -0.0\n  },\n  {\n  }\n]",
        R"([{"quote":"say \"hi\"\n\t\\ \u0001","":1e+100}])",
        "[]",
        "[\n\n]",
    };
    for (const std::string& text : texts)
        EXPECT_EQ(save(open(text)), text);
}

// JSON has no word for an infinity: a number beyond the double range opens as one and is saved
// as such a number again, which any JSON reader takes.
TEST_F(JSONRoundTrip, numbersBeyondTheDoubleRangeSaveAsNumbers)
{
    const std::string text = R"([{"x":1e999,"y":-1e999,"z":-1E+400}])";
    const Table table = open(text);
    EXPECT_EQ(table.cellData(Index(1), Index(1)), CellData::real(std::numeric_limits<double>::infinity()));
    EXPECT_EQ(table.cellData(Index(3), Index(1)), CellData::real(-std::numeric_limits<double>::infinity()));
    const std::string saved = save(table);
    EXPECT_EQ(saved, R"([{"x":1e999,"y":-1e999,"z":-1e999}])");
    EXPECT_TRUE(tableContentsEqual(open(saved), table)) << saved;
}

// A NaN cannot come from a JSON file, but a cell may hold one: JSON has no number for it.
TEST_F(JSONRoundTrip, notANumberSavesAsNull)
{
    const Table table = makeTable({"a", "b"}, {{CellData::real(std::nan("")), CellData::integer(1)}});
    const std::string saved = save(table);
    EXPECT_EQ(saved, R"([{"a":null,"b":1}])");
    EXPECT_EQ(open(saved).cellData(Index(1), Index(1)), CellData::null());
}

TEST_F(JSONRoundTrip, opensWhatItSavedAsTheSameTable)
{
    const CellData E = CellData::empty();
    const Table tables[] = {
        makeTable({"text", "int", "double", "bool", "null", "empty text"},
                  {{CellData::text("a\nb"), CellData::integer(-3), CellData::real(0.1), CellData::boolean(false),
                    CellData::null(), CellData::text("")},
                   {E, E, E, E, E, E},
                   {E, CellData::integer(3), CellData::real(3), E, E, E},
                   {E, E, E, E, E, E}}),
        makeTable({"", "A"}, {{CellData::text("x"), E}, {E, CellData::real(1e300)}}),
        makeTable({"A", "B"}, {}),
    };
    for (const Table& table : tables) {
        for (const bool pretty : {false, true}) {
            Table saved = table;
            saved.setMetadata(std::make_shared<JSONTableMetadata>(true, true, JSONTraits{pretty}));
            const std::string text = save(saved);
            const ParsedJSON reopened = JSONImporter().importTable(text, TableFactory(), ImportOptions());
            EXPECT_EQ(reopened.traits.prettyPrinted, pretty) << text;
            // A table without rows is written as the empty array, which opens without columns.
            const Table expected = table.tableSize().rows.value > 0 ? table : makeTable({}, {});
            EXPECT_TRUE(tableContentsEqual(reopened.table, expected)) << text << "\n" << reopened.table.debugText();
            EXPECT_EQ(save(reopened.table), text);
        }
    }
}

} // namespace
} // namespace json
