#include "formats/json/JSONImporter.h"

#include "JSONTestSuiteSupport.h"
#include "DelimitedTableSupport.h"
#include "TestCaseNames.h"
#include "formats/json/JSONParseError.h"

#include <gtest/gtest.h>

#include <string>

namespace json {
namespace {

class JSONImporterTest : public delimited::ImportTest {};

const CellData E = CellData::empty();
CellData t(const char* text) { return CellData::text(text); }
CellData i(std::int64_t value) { return CellData::integer(value); }

struct ImportCase {
    std::string description;
    std::string text;
    std::vector<std::string> headings;
    CellRows rows;
};

const ImportCase importCases[] = {
    {"a missing key leaves an empty cell", R"([{"a":1},{"b":2}])", {"a", "b"}, {{i(1), E}, {E, i(2)}}},
    {"columns in the order keys first appear, null unlike missing", R"([{"b":1,"a":2},{"a":3,"c":null}])",
     {"b", "a", "c"}, {{i(1), i(2), E}, {E, i(3), CellData::null()}}},
    {"a later object's key order moves no column", R"([{"a":1,"b":2},{"c":3,"b":4,"a":5}])", {"a", "b", "c"},
     {{i(1), i(2), E}, {i(5), i(4), i(3)}}},
    {"keys that change place from row to row", R"([{"a":1,"b":2},{"b":3},{"c":4,"a":5},{"a":6,"b":7}])",
     {"a", "b", "c"}, {{i(1), i(2), E}, {E, i(3), E}, {i(5), E, i(4)}, {i(6), i(7), E}}},
    {"an object without members is an empty row", R"([{"a":"x"},{}])", {"a"}, {{t("x")}, {E}}},
    {"each scalar kind keeps its kind",
     R"([{"s":"x","i":-7,"d":2.5,"r":3.0,"t":true,"f":false,"n":null,"e":""}])",
     {"s", "i", "d", "r", "t", "f", "n", "e"},
     {{t("x"), i(-7), CellData::real(2.5), CellData::real(3.0), CellData::boolean(true), CellData::boolean(false),
       CellData::null(), t("")}}},
    {"the empty key heads a column", R"([{"":1}])", {""}, {{i(1)}}},
    {"a key written with escapes in one row and plainly in the next", R"([{"a\u0062":1},{"ab":2},{"a\u0062":3}])",
     {"ab"}, {{i(1)}, {i(2)}, {i(3)}}},
    {"a key that begins like the key before it in that place", R"([{"ab":1,"c":2},{"abc":3,"c":4}])",
     {"ab", "c", "abc"}, {{i(1), i(2), E}, {E, i(4), i(3)}}},
    {"rows that repeat the first keys of the row before", R"([{"a":1,"b":2},{"a":3},{"a":4,"b":5},{"b":6,"a":7}])",
     {"a", "b"}, {{i(1), i(2)}, {i(3), E}, {i(4), i(5)}, {i(7), i(6)}}},
    {"a repeated key holding a quote", R"([{"a\"b":1},{"a\"b":2}])", {"a\"b"}, {{i(1)}, {i(2)}}},
    {"a key met twice in an object takes its last value", R"([{"a":1,"a":2}])", {"a"}, {{i(2)}}},
    {"canonically equivalent keys are one column headed as first met",
     "[{\"caf\xC3\xA9\":1},{\"cafe\xCC\x81\":2},{\"caf\\u00e9\":3}]", {"caf\xC3\xA9"}, {{i(1)}, {i(2)}, {i(3)}}},
    {"escapes are decoded in keys and values", R"([{"a\tb":"x\ny \"q\" \u20ac"}])", {"a\tb"},
     {{t("x\ny \"q\" \xE2\x82\xAC")}}},
    {"a byte-order mark and whitespace before the array", "\xEF\xBB\xBF \n[{\"a\":1}]", {"a"}, {{i(1)}}},
    {"text after the closing bracket is not read", R"([{"a":1}] and more {)", {"a"}, {{i(1)}}},
    {"a comma after the last element", R"([{"a":1,},])", {"a"}, {{i(1)}}},
    {"the empty array is a table without columns or rows", "[]", {}, {}},
    {"the empty pretty array too", "[\n\n]", {}, {}},
    {"and a lone comma between brackets", "[,]", {}, {}},
    {"objects without members give no columns and so no rows", "[{}, {}]", {}, {}},
};

class JSONImport : public JSONImporterTest, public testing::WithParamInterface<ImportCase> {};

TEST_P(JSONImport, makesOneColumnPerKeyAndOneRowPerObject)
{
    const ImportCase& c = GetParam();
    const ParsedJSON parsed = JSONImporter().importTable(c.text, TableFactory(), options_);
    std::vector<std::optional<std::string>> headings(c.headings.begin(), c.headings.end());
    const Table expected = makeTable(headings, c.rows);
    EXPECT_TRUE(tableContentsEqual(parsed.table, expected)) << parsed.table.debugText() << "\n" << expected.debugText();
    for (std::uint64_t column = 1; column <= parsed.table.tableSize().columns.value; ++column)
        EXPECT_EQ(parsed.table.alignment(Index(column)), Alignment::unspecified);
    EXPECT_EQ(parsed.table.caption(), std::nullopt);
}

INSTANTIATE_TEST_SUITE_P(Cases, JSONImport, testing::ValuesIn(importCases),
                         [](const auto& info) { return testCaseName(info.param.description); });

TEST_F(JSONImporterTest, keepsTheLayoutAndInfersNewRowsAndColumns)
{
    for (const auto& [text, pretty] : {std::pair{"[{\"a\":1}]", false}, {"[\n  {\n    \"a\": 1\n  }\n]", true},
                                       {"[]", false}, {"[\n]", true}}) {
        const ParsedJSON parsed = JSONImporter().importTable(text, TableFactory(), options_);
        EXPECT_EQ(parsed.traits.prettyPrinted, pretty) << text;
        const auto* metadata = dynamic_cast<const JSONTableMetadata*>(parsed.table.metadata().get());
        ASSERT_NE(metadata, nullptr) << text;
        EXPECT_EQ(metadata->traits(), parsed.traits) << text;
        EXPECT_TRUE(metadata->infersNewRowValues()) << text;
        EXPECT_TRUE(metadata->infersNewColumnHeaders()) << text;
    }
}

TEST_F(JSONImporterTest, selectsTheFirstCellWhenTheSettingAsks)
{
    for (const bool autoselect : {true, false}) {
        options_.autoselectFirstCell = autoselect;
        const Table table = JSONImporter().importTable(R"([{"a":1}])", TableFactory(), options_).table;
        EXPECT_EQ(table.selectedCells() == TableSelections::firstCell(), autoselect);
        EXPECT_EQ(table.selectedCells().isEmpty(), !autoselect);
        EXPECT_TRUE(JSONImporter().importTable("[]", TableFactory(), options_).table.selectedCells().isEmpty());
    }
}

TEST_F(JSONImporterTest, storesNothingForMissingKeysAndNoStorageForColumnsWithoutCells)
{
    const Table table = JSONImporter().importTable(R"([{"a":1},{"b":null},{}])", TableFactory(), options_).table;
    EXPECT_EQ(table.tableSize(), TableSize(2, 3));
    EXPECT_EQ(delimited::storedCellsAndColumns(table), std::make_pair(std::size_t(2), std::size_t(2)));
}

// Each object adding a key of its own makes a column per object, each with a single cell.
TEST_F(JSONImporterTest, readsAColumnForEveryKeyOfAWideSparseArray)
{
    const std::size_t count = 3000;
    std::string text = "[";
    for (std::size_t k = 0; k < count; ++k)
        text += (k ? ",{\"k" : "{\"k") + std::to_string(k) + "\":" + std::to_string(k) + "}";
    text += "]";
    const Table table = JSONImporter().importTable(text, TableFactory(), options_).table;
    ASSERT_EQ(table.tableSize(), TableSize(count, count));
    EXPECT_EQ(delimited::storedCellsAndColumns(table), std::make_pair(count, count));
    for (const std::size_t k : {std::size_t(0), count / 2, count - 1}) {
        EXPECT_EQ(table.heading(Index(k + 1)).string(), "k" + std::to_string(k));
        EXPECT_EQ(table.cellData(Index(k + 1), Index(k + 1)), i(std::int64_t(k)));
    }
}

TEST_F(JSONImporterTest, refusesWhatIsNotAnArrayOfFlatObjectsWithTheLineAndColumn)
{
    const struct {
        std::string text;
        std::size_t line;
        std::size_t column;
    } cases[] = {
        {"", 1, 1},
        {" \n ", 2, 2},
        {"[", 1, 2},
        {"{\"a\":1}", 1, 1},
        {"[1]", 1, 2},
        {"[{\"a\":1},\n {\"b\":[1]}]", 2, 7},
        {"[{\"a\":{}}]", 1, 7},
        {"[{\"a\":1}", 1, 9},
        {"[{\"a\":1},\n", 2, 1},
        {"[{\"a\":1},\r\n {\"b\":x}]", 2, 7},
        {"[{\"a\":1},\r {\"b\":x}]", 2, 7},
        {"[{\"a\":1},\r\r\n\r{\"b\":x}]", 4, 6},
        {"[{\"a\" 1}]", 1, 7},
        {"[{\"a\":tru}]", 1, 7},
        {std::string(100000, '['), 1, 2},
        {"[" + std::string(100000, '{'), 1, 3},
    };
    for (const auto& c : cases) {
        try {
            JSONImporter().importTable(c.text, TableFactory(), options_);
            ADD_FAILURE() << c.text.substr(0, 20) << " was read";
        } catch (const JSONParseError& error) {
            EXPECT_EQ(error.line(), c.line) << c.text.substr(0, 20) << ": " << error.what();
            EXPECT_EQ(error.column(), c.column) << c.text.substr(0, 20) << ": " << error.what();
            EXPECT_TRUE(std::string(error.what()).starts_with("Invalid JSON at line ")) << error.what();
        }
    }
}

// Latin-1 text as UTF-16LE bytes with their byte-order mark.
std::string utf16LittleEndian(std::string_view latin1)
{
    std::string bytes = "\xFF\xFE";
    for (const char c : latin1) {
        bytes += c;
        bytes += '\0';
    }
    return bytes;
}

TEST_F(JSONImporterTest, readsFilesInTheEncodingTheyWereWrittenIn)
{
    const struct {
        std::string bytes;
        TextEncoding encoding;
    } cases[] = {
        {"[{\"caf\xC3\xA9\":1}]", TextEncoding::utf8},
        {"\xEF\xBB\xBF[{\"caf\xC3\xA9\":1}]", TextEncoding::utf8WithByteOrderMark},
        {"[{\"caf\xE9\":1}]", TextEncoding::windows1252},
        {utf16LittleEndian("[{\"caf\xE9\":1}]"), TextEncoding::utf16LittleEndian},
    };
    for (const auto& c : cases) {
        const ImportedJSON imported = JSONImporter().importBytes(c.bytes, TableFactory(), options_);
        EXPECT_EQ(imported.encoding, c.encoding);
        EXPECT_EQ(imported.table.heading(Index(1)).string(), "caf\xC3\xA9");
        EXPECT_EQ(imported.table.cellData(Index(1), Index(1)), i(1));
    }
}

// Every file of the JSON test suite, however malformed or deeply nested, ends in a table or in
// a parse error, and the import reads exactly the files the array reader is expected to read.
TEST_F(JSONImporterTest, readsTheJSONTestSuiteAsTheArrayReaderDoes)
{
    const std::map<std::string, std::string> files = testing_support::readSuiteFiles();
    ASSERT_EQ(files.size(), testing_support::suiteFileCount);
    const std::map<std::string, std::string> refused = testing_support::refusedValidFiles();
    for (const auto& [name, text] : files) {
        std::optional<Table> table;
        try {
            table = JSONImporter().importTable(text, TableFactory(), options_).table;
        } catch (const JSONParseError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with("Invalid JSON at line ")) << name;
        }
        if (const auto accepted = testing_support::expectedAcceptance(name)) {
            EXPECT_EQ(table.has_value(), *accepted) << name;
        }
        if (name.starts_with("y_") && !table.has_value()) {
            EXPECT_TRUE(refused.contains(name)) << name;
        }
    }
}

} // namespace
} // namespace json
