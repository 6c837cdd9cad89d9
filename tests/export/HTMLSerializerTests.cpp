#include "ExportTestSupport.h"

#include "export/HTMLRenderer.h"
#include "export/HTMLSerializer.h"

#include <gtest/gtest.h>

namespace {

class HTMLSerializerTests : public FreshSettings {};

Table sales()
{
    return makeTable({"Region", "Revenue"}, textRows({{"North", "1,200"}, {"South & East", "950"}}),
                     {Alignment::left, Alignment::right}, "Q1 Sales");
}

Table other()
{
    return makeTable({"X"}, textRows({{"1"}}), {}, "Other");
}

TEST_F(HTMLSerializerTests, PageWithTheHeadOnlyByDefault)
{
    const std::string expected = "<!DOCTYPE html>\n<html>\n<meta charset=\"utf-8\">\n"
                                 "<table class=\"table-q1-sales\">\n"
                                 "<style>\n"
                                 ".table-q1-sales th:nth-child(1) { text-align: left }\n"
                                 ".table-q1-sales td:nth-child(1) { text-align: left }\n"
                                 ".table-q1-sales th:nth-child(2) { text-align: right }\n"
                                 ".table-q1-sales td:nth-child(2) { text-align: right }\n"
                                 "</style>\n"
                                 "<thead>\n<tr>\n<th>Region</th><th>Revenue</th>\n</tr>\n</thead>\n"
                                 "<tbody>\n<tr>\n<td>North</td><td>1,200</td>\n</tr>\n"
                                 "<tr>\n<td>South &amp; East</td><td>950</td>\n</tr>\n</tbody>\n"
                                 "</table>\n"
                                 "</html>";
    EXPECT_EQ(HTMLSerializer(true, std::nullopt, settings).serializeDocument(singleTableDocument(sales()), TextEncoding::utf8),
              expected);
}

TEST_F(HTMLSerializerTests, DocumentsOfEveryShape)
{
    const std::string page = "<!DOCTYPE html>\n<html>\n<meta charset=\"utf-8\">\n";
    struct Case {
        const char* description;
        Document document;
        std::optional<HTMLRenderOptions> options;
        std::string expected;
    } cases[] = {
        {"no tables", noTableDocument(), std::nullopt, page + "\n</html>"},
        {"empty sequence", Document::tableSequence(TableSequence()), HTMLRenderOptions(15), page + "\n</html>"},
        {"second of two tables selected", markdownDocument({sales(), other()}, 1), HTMLRenderOptions(2),
         page + HTMLRenderer(other(), HTMLRenderOptions(2), settings).renderedText() + "\n</html>"},
        {"first of two tables selected", markdownDocument({sales(), other()}, 0), std::nullopt,
         page + HTMLRenderer(sales(), HTMLRenderOptions(1), settings).renderedText() + "\n</html>"},
        {"options given", singleTableDocument(sales()), HTMLRenderOptions(11),
         page + HTMLRenderer(sales(), HTMLRenderOptions(11), settings).renderedText() + "\n</html>"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(HTMLSerializer(true, c.options, settings).serializeDocument(c.document, TextEncoding::utf8), c.expected);
    }
}

TEST_F(HTMLSerializerTests, ThePageDeclaresTheCharsetItsBytesAreWrittenIn)
{
    const struct {
        TextEncoding encoding;
        const char* declaration;
    } cases[] = {
        {TextEncoding::utf8, "<meta charset=\"utf-8\">\n"},
        {TextEncoding::utf8WithByteOrderMark, "<meta charset=\"utf-8\">\n"},
        {TextEncoding::windows1252, "<meta charset=\"windows-1252\">\n"},
        // The byte-order mark declares these; a page may not name them.
        {TextEncoding::utf16LittleEndian, ""},
        {TextEncoding::utf16BigEndian, ""},
        {TextEncoding::utf32LittleEndian, ""},
        {TextEncoding::utf32BigEndian, ""},
    };
    const Document document = singleTableDocument(sales());
    const std::string table = HTMLRenderer(sales(), HTMLRenderOptions::includeHead(), settings).renderedText();
    for (const auto& c : cases) {
        SCOPED_TRACE(textEncodingName(c.encoding));
        EXPECT_EQ(HTMLSerializer(true, std::nullopt, settings).serializeDocument(document, c.encoding),
                  std::string("<!DOCTYPE html>\n<html>\n") + c.declaration + table + "\n</html>");
    }
    EXPECT_EQ(table.find("<meta"), std::string::npos) << "a table alone, as copied, declares nothing";
}

TEST_F(HTMLSerializerTests, SerializeTable)
{
    HTMLSerializer serializer(true, std::nullopt, settings);
    EXPECT_TRUE(serializer.serializeTable(nullptr).empty());
    Table table = sales();
    EXPECT_EQ(serializer.serializeTable(&table), HTMLRenderer(table, HTMLRenderOptions::includeHead(), settings).render());
}

} // namespace
