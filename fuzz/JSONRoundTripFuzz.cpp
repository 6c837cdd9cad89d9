// Reads a JSON file, saves the table as saving does (its own layout and encoding) and reads
// that again: the same columns, keys and cells of the same kinds and values, the same layout;
// saving the second table gives the same bytes.
#include "FuzzSupport.h"

#include "formats/TextDecoding.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONParseError.h"
#include "formats/json/JSONSerializer.h"

namespace {

std::string saved(const Table& table, const JSONTraits& traits, TextEncoding encoding)
{
    return encodeText(json::JSONSerializer(traits).serialize(Document::singleTable(EditableTable(table))), encoding);
}

// JSON keys every value, so a column without heading is written under the empty key and reads
// back headed by the empty text: the same column as far as JSON goes.
Table withTextHeadings(Table table)
{
    for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c) {
        if (table.heading(Index(c)).isNone())
            table.setColumnMetadata(Index(c), ColumnHeading::text(""), table.alignment(Index(c)));
    }
    return table;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    json::ImportedJSON first;
    try {
        first = json::JSONImporter().importBytes(fuzz::bytes(data, size), TableFactory(), ImportOptions());
    } catch (const TextDecodingError&) {
        return 0;
    } catch (const json::JSONParseError&) {
        return 0;
    }
    std::string text;
    try {
        text = saved(first.table, first.traits, first.encoding);
    } catch (const TextEncodingError&) {
        // A file in Windows-1252 may hold characters beyond it as escapes, which the writer
        // writes as characters: saving it in its encoding refuses, as the document's exporter
        // does for any text its encoding cannot hold.
        return 0;
    }
    const std::optional<TextEncoding> encoding = fuzz::expectedEncoding(first.encoding, text);
    if (!encoding)
        return 0;
    const json::ImportedJSON second = json::JSONImporter().importBytes(text, TableFactory(), ImportOptions());
    const Table firstTable = withTextHeadings(first.table);
    const Table secondTable = withTextHeadings(second.table);
    if (!tableContentsEqual(firstTable, secondTable) || second.encoding != *encoding ||
        first.traits.prettyPrinted != second.traits.prettyPrinted)
        fuzz::readingsDiffer("table", text, fuzz::tableTexts(firstTable, true) + std::string(textEncodingName(first.encoding)),
                                  fuzz::tableTexts(secondTable, true) + std::string(textEncodingName(second.encoding)));
    const std::string again = saved(second.table, second.traits, second.encoding);
    if (again != text)
        fuzz::readingsDiffer("saved text", text, again, "");
    return 0;
}
