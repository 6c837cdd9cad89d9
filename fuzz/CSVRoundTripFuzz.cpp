// Reads delimited text, writes the table back as saving does (same delimiter, same encoding)
// and reads that again: the same headings and cells, as texts, and the same encoding; writing
// the second table gives the same bytes.
#include "FuzzSupport.h"

#include "formats/CSVImporter.h"
#include "formats/CSVReader.h"
#include "formats/CSVSerializer.h"
#include "formats/TextDecoding.h"

namespace {

std::string written(const Table& table, char delimiter, TextEncoding encoding)
{
    std::string text;
    const std::vector<std::string> lines = CSVSerializer().serialize(&table, delimiter);
    for (std::size_t i = 0; i < lines.size(); ++i)
        text.append(i ? "\n" : "").append(lines[i]);
    return encodeText(text, encoding);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    ImportedCSV first;
    try {
        first = CSVImporter().importBytes(fuzz::bytes(data, size), TableFactory(), ImportOptions());
    } catch (const TextDecodingError&) {
        return 0;
    } catch (const CSVParseError&) {
        return 0;
    }
    const std::string text = written(first.table, first.delimiterCharacter, first.encoding);
    const std::optional<TextEncoding> encoding = fuzz::expectedEncoding(first.encoding, text);
    if (!encoding)
        return 0;
    const ImportedCSV second = CSVImporter().importBytes(text, TableFactory(), ImportOptions());
    // Delimited text knows text cells and text headings only; every reading gives nothing else,
    // so the table's own equality is the format's.
    if (!tableContentsEqual(first.table, second.table) || second.encoding != *encoding)
        fuzz::readingsDiffer("table", text, fuzz::tableTexts(first.table, true) + std::string(textEncodingName(first.encoding)),
                                  fuzz::tableTexts(second.table, true) + std::string(textEncodingName(second.encoding)));
    const std::string again = written(second.table, first.delimiterCharacter, second.encoding);
    if (again != text)
        fuzz::readingsDiffer("written text", text, again, "");
    return 0;
}
