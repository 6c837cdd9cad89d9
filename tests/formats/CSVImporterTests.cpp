#include "formats/CSVImporter.h"

#include "DelimitedTableSupport.h"
#include "TempFile.h"
#include "TestCaseNames.h"
#include "files/FileReadError.h"
#include "formats/CSVReader.h"
#include "formats/TextDecoding.h"

#include <gtest/gtest.h>

namespace {

using namespace delimited;

struct ImportCase {
    std::string description;
    std::string text;
    char delimiter;
    // The headings, then the rows, as texts.
    TextRows texts;
    std::size_t storedCells;
};

const ImportCase importCases[] = {
    {"a short record leaves its row empty", "Name,Age\nAnn,31\nBob", ',', {{"Name", "Age"}, {"Ann", "31"}, {"Bob", ""}}, 3},
    {"the first delimiter of the first line decides", "a;b,c\n1;2,3", ';', {{"a", "b,c"}, {"1", "2,3"}}, 2},
    {"a delimiter in quotes does not count", "\"x,y\";z\n1;2", ';', {{"x,y", "z"}, {"1", "2"}}, 2},
    {"without a delimiter the comma", "a b\nc d", ',', {{"a b"}, {"c d"}}, 1},
    {"blank lines before the heading line", "\n \n\r\na\tb\n1\t2", '\t', {{"a", "b"}, {"1", "2"}}, 2},
    {"quoted fields", "A,B\n\"a, b\",\"say \"\"hi\"\"\"\n\"line\nbreak\",x", ',',
     {{"A", "B"}, {"a, b", "say \"hi\""}, {"line\nbreak", "x"}}, 4},
    {"white space before a field is skipped, after it kept", "A,B\n  a , \"b\"  ", ',', {{"A", "B"}, {"a ", "b"}}, 2},
    {"CR LF and CR end records", "A,B\r\n1,2\r3,4", ',', {{"A", "B"}, {"1", "2"}, {"3", "4"}}, 4},
    {"a long record widens the table", "A\n1,2,3\n4", ',', {{"A", "", ""}, {"1", "2", "3"}, {"4", "", ""}}, 4},
    {"a blank line is a row without cells, a final line end no row", "A,B\n1,2\n\n3,4\n", ',',
     {{"A", "B"}, {"1", "2"}, {"", ""}, {"3", "4"}}, 4},
    {"empty fields store nothing", "A,B,C\n,x,\n,,", ',', {{"A", "B", "C"}, {"", "x", ""}, {"", "", ""}}, 1},
    {"empty headings are empty texts", ",B\n1,2", ',', {{"", "B"}, {"1", "2"}}, 2},
    {"a quoted empty heading is a heading line", "\"\"\na\n\"\"", ',', {{""}, {"a"}, {""}}, 1},
    {"only a heading line", "A;B", ';', {{"A", "B"}}, 0},
    {"the empty text", "", ',', {{}}, 0},
    {"blank lines only", "\n\n", ',', {{}}, 0},
    {"white space only", " \n  ", ',', {{}}, 0},
    {"a byte-order mark is not part of the text", "\xEF\xBB\xBF" "A,B\n1,2", ',', {{"A", "B"}, {"1", "2"}}, 2},
    {"non-ASCII text", "caf\xC3\xA9;\xF0\x9F\x98\x80\n\xC3\xA9t\xC3\xA9;x", ';',
     {{"caf\xC3\xA9", "\xF0\x9F\x98\x80"}, {"\xC3\xA9t\xC3\xA9", "x"}}, 2},
};

class CSVImport : public ImportTest, public testing::WithParamInterface<ImportCase> {};

TEST_P(CSVImport, ReadsHeadingsAndTextCells)
{
    const ImportCase& c = GetParam();
    const ParsedCSV parsed = CSVImporter().parse(c.text, TableFactory(), options_);
    EXPECT_EQ(parsed.delimiterCharacter, c.delimiter);
    EXPECT_EQ(tableTexts(parsed.table), c.texts);
    EXPECT_EQ(storedCellsAndColumns(parsed.table).first, c.storedCells);
    for (std::uint64_t column = 1; column <= parsed.table.tableSize().columns.value; ++column) {
        EXPECT_FALSE(parsed.table.heading(Index(column)).isNone()) << column;
        EXPECT_EQ(parsed.table.alignment(Index(column)), Alignment::unspecified) << column;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CSVImport, testing::ValuesIn(importCases),
                         [](const auto& info) { return testCaseName(info.param.description); });

TEST_F(ImportTest, TheCellsAreTextAndColumnsWithoutCellsHaveNoStorage)
{
    const Table table = CSVImporter().parse("A,B,C\n1,,true\n,,", TableFactory(), options_).table;
    EXPECT_EQ(table.tableSize(), TableSize(3, 2));
    EXPECT_EQ(table.cellData(Index(1), Index(1)), CellData::text("1"));
    EXPECT_EQ(table.cellData(Index(3), Index(1)), CellData::text("true"));
    EXPECT_EQ(table.columnData(Index(2)), nullptr);
    EXPECT_EQ(storedCellsAndColumns(table), std::make_pair(std::size_t(2), std::size_t(2)));
}

TEST_F(ImportTest, SelectsTheFirstCellWhenTheSettingIsOn)
{
    const TableSelections first = TableSelections::firstCell();
    EXPECT_EQ(CSVImporter().parse("A\n1", TableFactory(), options_).table.selectedCells(), first);
    EXPECT_EQ(CSVImporter().parse("A,B", TableFactory(), options_).table.selectedCells(), first);
    EXPECT_TRUE(CSVImporter().parse("", TableFactory(), options_).table.selectedCells().isEmpty());
    options_.autoselectFirstCell = false;
    EXPECT_TRUE(CSVImporter().parse("A\n1", TableFactory(), options_).table.selectedCells().isEmpty());
}

struct EncodingCase {
    const char* description;
    std::string bytes;
    TextEncoding encoding;
};

const EncodingCase encodingCases[] = {
    {"UTF-8", "caf\xC3\xA9;x\n1;2", TextEncoding::utf8},
    {"UTF-8 with a byte-order mark", "\xEF\xBB\xBF" "caf\xC3\xA9;x\n1;2", TextEncoding::utf8WithByteOrderMark},
    {"UTF-16LE", std::string("\xFF\xFE" "c\0a\0f\0\xE9\0;\0x\0\n\0" "1\0;\0" "2\0", 22), TextEncoding::utf16LittleEndian},
    {"UTF-16BE", std::string("\xFE\xFF\0c\0a\0f\0\xE9\0;\0x\0\n\0" "1\0;\0" "2", 22), TextEncoding::utf16BigEndian},
    {"Windows-1252", "caf\xE9;x\n1;2", TextEncoding::windows1252},
};

TEST_F(ImportTest, ReportsTheEncodingAndTheDelimiter)
{
    for (const EncodingCase& c : encodingCases) {
        const ImportedCSV imported = CSVImporter().importBytes(c.bytes, TableFactory(), options_);
        EXPECT_EQ(imported.encoding, c.encoding) << c.description;
        EXPECT_EQ(imported.delimiterCharacter, ';') << c.description;
        EXPECT_EQ(tableTexts(imported.table), (TextRows{{"caf\xC3\xA9", "x"}, {"1", "2"}})) << c.description;
    }
}

TEST_F(ImportTest, ReportsBrokenQuotingWithTheOffendingCharacterAndItsLine)
{
    try {
        CSVImporter().parse("\n\nA,B\n\"a\"b,c", TableFactory(), options_);
        FAIL() << "no error";
    } catch (const CSVParseError& error) {
        EXPECT_STREQ(error.what(), "Can't have non-quote here: b (line 4, field 1)");
        EXPECT_EQ(error.kind(), CSVParseError::Kind::nonQuote);
        EXPECT_EQ(error.line(), 4u);
        EXPECT_EQ(error.byteOffset(), 9u);
    }
    EXPECT_THROW(CSVImporter().parse("A\na\"b", TableFactory(), options_), CSVParseError);
    EXPECT_THROW(CSVImporter().parse("A\n\"open", TableFactory(), options_), CSVParseError);
}

TEST_F(ImportTest, ReportsFilesThatCannotBeReadOrDecoded)
{
    TempFile file;
    EXPECT_THROW(CSVImporter().importFile(file.path(), TableFactory(), options_), FileReadError);
    EXPECT_THROW(CSVImporter().importFile(file.write("\xFF\xFE" "a"), TableFactory(), options_), TextDecodingError);
    EXPECT_THROW(CSVImporter().importBytes("\xFF\xFE" "a", TableFactory(), options_), TextDecodingError);
}

TEST_F(ImportTest, ReadsAFileAsItsBytesRead)
{
    TempFile file;
    for (const EncodingCase& c : encodingCases) {
        const ImportedCSV fromFile = CSVImporter().importFile(file.write(c.bytes), TableFactory(), options_);
        const ImportedCSV fromBytes = CSVImporter().importBytes(c.bytes, TableFactory(), options_);
        EXPECT_TRUE(tableContentsEqual(fromFile.table, fromBytes.table)) << c.description;
        EXPECT_EQ(fromFile.encoding, c.encoding) << c.description;
        EXPECT_EQ(fromFile.delimiterCharacter, ';') << c.description;
    }
}

// Many megabytes of records, so that the file's memory is handed back while it is read.
std::string largeText(std::string_view lineEnd, std::size_t records)
{
    std::string text = "Number,Text";
    const std::string filler(600, 'x');
    for (std::size_t n = 1; n <= records; ++n)
        text.append(lineEnd).append(std::to_string(n)).append(",\"").append(filler).append("\"");
    return text;
}

TEST_F(ImportTest, ReadsLargeFilesAsTheirText)
{
    TempFile file;
    const std::size_t records = 20000;
    for (const std::string_view lineEnd : {"\n", "\r\n", "\r"}) {
        const std::string text = largeText(lineEnd, records);
        const Table table = CSVImporter().importFile(file.write(text), TableFactory(), options_).table;
        EXPECT_TRUE(tableContentsEqual(table, CSVImporter().parse(text, TableFactory(), options_).table));
        EXPECT_EQ(table.tableSize(), TableSize(2, records));
        EXPECT_EQ(table.cellData(Index(1), Index(records)), CellData::text(std::to_string(records)));
    }
}

TEST_F(ImportTest, NamesTheLineOfAnErrorAtTheEndOfALargeFile)
{
    TempFile file;
    const std::size_t records = 20000;
    for (const std::string_view lineEnd : {"\n", "\r\n", "\r"}) {
        const std::string text = largeText(lineEnd, records) + std::string(lineEnd) + "\"a\"b";
        try {
            CSVImporter().importFile(file.write(text), TableFactory(), options_);
            ADD_FAILURE() << "no error";
        } catch (const CSVParseError& error) {
            EXPECT_EQ(error.line(), records + 2) << testing::PrintToString(lineEnd);
            EXPECT_EQ(error.byteOffset(), text.size() - 1) << testing::PrintToString(lineEnd);
            EXPECT_EQ(error.what(), "Can't have non-quote here: b (line " + std::to_string(records + 2) + ", field 1)");
        }
    }
}

} // namespace
