#include "DocumentsTestSupport.h"
#include "RandomTables.h"
#include "TableBuilders.h"
#include "TestCaseNames.h"

#include "formats/TextEncoding.h"

#include <gtest/gtest.h>


namespace {

// A file saved without edits keeps its bytes, or becomes `normalised` where the writers write
// the same cells otherwise.
struct UnchangedSaveCase {
    const char* name;
    DocumentType type;
    std::string bytes;
    std::optional<std::string> normalised = std::nullopt;
};

const std::string prettyJSON = "[\n  {\n    \"a\": 1,\n    \"b\": \"x\"\n  },\n  {\n    \"a\": true\n  }\n]";

std::string withLineEnd(std::string text, const std::string& lineEnd)
{
    std::string out;
    for (char c : text)
        out += c == '\n' ? lineEnd : std::string(1, c);
    return out;
}

const UnchangedSaveCase unchangedSaveCases[] = {
    {"csv with line feeds and a last line end", DocumentType::csv, "a,b\n1,2\n"},
    {"csv without a last line end", DocumentType::csv, "a,b\n1,2"},
    {"csv with CR LF", DocumentType::csv, "a,b\r\n1,2\r\n"},
    {"csv with CR LF without a last line end", DocumentType::csv, "a,b\r\n1,2"},
    {"csv with lone CRs", DocumentType::csv, "a,b\r1,2\r"},
    {"csv quoted line breaks stay as they are", DocumentType::csv, "a,b\r\n\"x\ny\",\"p\rq\"\r\n"},
    {"csv quoted line break in the heading line", DocumentType::csv, "\"a\nb\",c\r\n1,2\r\n"},
    {"csv with semicolons", DocumentType::csv, "a;b\n1;\"x;y\"\n"},
    {"tab-separated", DocumentType::csv, "a\tb\r\n1\t2\r\n"},
    {"csv with a UTF-8 byte-order mark", DocumentType::csv, "\xEF\xBB\xBF" "a,b\n1,2\n"},
    {"csv in UTF-16LE", DocumentType::csv, wideASCII("a,b\r\n1,2\r\n", 2, false)},
    {"csv in UTF-16BE without a last line end", DocumentType::csv, wideASCII("a,b\n1,2", 2, true)},
    {"csv in UTF-32LE", DocumentType::csv, wideASCII("a,b\n1,2\n", 4, false)},
    {"csv in Windows-1252", DocumentType::csv, "name\r\ncaf\xE9\r\n"},
    {"csv empty row of one column", DocumentType::csv, "a\n1\n\"\"\n2\n"},
    {"csv empty last row of one column", DocumentType::csv, "a\n1\n\"\"\n"},
    {"csv blank line is written as an empty field", DocumentType::csv, "a\n1\n\n2\n", "a\n1\n\"\"\n2\n"},
    {"empty csv file", DocumentType::csv, ""},
    {"csv mixed line ends take the first", DocumentType::csv, "a,b\r\n1,2\n3,4\r\n", "a,b\r\n1,2\r\n3,4\r\n"},
    {"csv needless quotes are dropped", DocumentType::csv, "\"a\",b\n\"1\",2\n", "a,b\n1,2\n"},

    {"compact json", DocumentType::json, "[{\"a\":1,\"b\":\"x\"},{\"a\":null}]"},
    {"compact json with a last line end", DocumentType::json, "[{\"a\":1}]\n"},
    {"compact json with CR LF at the end", DocumentType::json, "[{\"a\":1}]\r\n"},
    {"pretty json", DocumentType::json, prettyJSON},
    {"pretty json with a last line end", DocumentType::json, prettyJSON + "\n"},
    {"pretty json with CR LF", DocumentType::json, withLineEnd(prettyJSON + "\n", "\r\n")},
    {"pretty json with lone CRs", DocumentType::json, withLineEnd(prettyJSON, "\r")},
    {"json with a UTF-8 byte-order mark", DocumentType::json, "\xEF\xBB\xBF[{\"a\":\"\xC3\xA9\"}]\n"},
    {"json in UTF-16LE", DocumentType::json, wideASCII("[{\"a\":1}]\r\n", 2, false)},
    {"json in UTF-32BE", DocumentType::json, wideASCII(withLineEnd(prettyJSON, "\r\n"), 4, true)},
    {"empty json array", DocumentType::json, "[]"},
    {"empty pretty json array", DocumentType::json, "[\n\n]\n"},
    {"json in Windows-1252 is written as UTF-8", DocumentType::json, "[{\"a\":\"caf\xE9\"}]\n",
     "[{\"a\":\"caf\xC3\xA9\"}]\n"},

    {"markdown text and a table", DocumentType::markdown, "# Title\n\n| a | b |\n| - | - |\n| 1 | 2 |\n"},
    {"markdown ending with a table", DocumentType::markdown, "| a | b |\n| - | - |\n| 1 | 2 |"},
    {"markdown with CR LF", DocumentType::markdown, "# Title\r\n\r\n| a | b |\r\n| - | - |\r\n| 1 | 2 |\r\n"},
    {"markdown with lone CRs", DocumentType::markdown, "text\r| a |\r| - |\r"},
    {"markdown without tables", DocumentType::markdown, "just text\n\n- a list\n"},
    {"markdown without tables or a last line end", DocumentType::markdown, "just text"},
    {"markdown caption line", DocumentType::markdown, "| a |\n| - |\n| 1 |\n[Sales]\n\nafter\n"},
    {"markdown in UTF-16LE", DocumentType::markdown, wideASCII("text\r\n| a |\r\n| - |\r\n", 2, false)},
    {"markdown in Windows-1252", DocumentType::markdown, "caf\xE9\n\n| a |\n| - |\n| \xE9 |\n"},
    {"empty markdown file", DocumentType::markdown, ""},
    {"markdown table in a layout of its own", DocumentType::markdown, "a|b\r\n:-|-:\r\n1|  2  \r\n"},
    {"markdown readme with a list, a fenced pipeline and an escaped cell", DocumentType::markdown,
     "# Tool\n\n- item | with a pipe\n  - nested | too\n\n```sh\ncat x | grep y\n```\n\n| name | note |\n"
     "|------|------|\n| trace\\_events | a \\| b |\n"},
};

class UnchangedSave : public testing::TestWithParam<UnchangedSaveCase> {};

TEST_P(UnchangedSave, keepsTheBytes)
{
    const UnchangedSaveCase& c = GetParam();
    EXPECT_EQ(savedUnchanged(c.type, c.bytes), c.normalised.value_or(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(Files, UnchangedSave, testing::ValuesIn(unchangedSaveCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// A file that the writers wrote reads back and saves to the same bytes, whatever its cells,
// encoding and line ends.
TEST(UnchangedSaveSweep, writtenFilesSaveToTheSameBytes)
{
    const TextEncoding encodings[] = {TextEncoding::utf8, TextEncoding::utf8WithByteOrderMark, TextEncoding::utf16LittleEndian,
                                      TextEncoding::utf16BigEndian, TextEncoding::utf32LittleEndian};
    std::mt19937 random(20240610);
    for (int round = 0; round < 300; ++round) {
        const bool json = round % 2 == 1;
        const DocumentType type = json ? DocumentType::json : DocumentType::csv;
        const SerializerConfiguration configuration = randomConfiguration(random, encodings);
        std::optional<SerializerRenderOptions> options;
        if (json)
            options = SerializerRenderOptions::json(JSONTraits{random() % 2 == 0});
        const DocumentState state(Document::singleTable(EditableTable(randomTable(random, json))));
        const std::string written = DocumentExporter(testSettings()).data(type, state, configuration, options);
        SCOPED_TRACE("round " + std::to_string(round) + ": " + testing::PrintToString(written));
        EXPECT_EQ(savedUnchanged(type, written), written);
    }
}

} // namespace
