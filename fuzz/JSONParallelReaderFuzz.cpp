// Reads any bytes as a long JSON file is read: cut into parts read on several threads (here
// with tiny parts, so that short inputs are cut too). Whenever the parts line up, the table
// must be the one the one-pass reader gives; whenever they do not, the one-pass reader takes
// over, which json_reader covers.
#include "FuzzSupport.h"

#include "formats/ImportProgress.h"
#include "formats/Utf8Validation.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONParallelCollector.h"
#include "formats/json/JSONParseError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string text = fuzz::bytes(data, size);
    ImportProgress progress(ImportControl(), text.size());
    std::optional<std::vector<BuiltColumn>> columns = json::JSONParallelCollector::collect(text, progress, true, 16);
    if (!columns)
        return 0;
    if (!utf8::isValid(text))
        fuzz::readingsDiffer("UTF-8 check", text, "parts read", "not UTF-8");
    json::ParsedJSON expected;
    try {
        expected = json::JSONImporter().importTable(text, TableFactory(), ImportOptions());
    } catch (const json::JSONParseError& error) {
        fuzz::readingsDiffer("verdict", text, "parts read", error.what());
    }
    const Table parallel = TableFactory().makeTable(std::move(*columns), ImportOptions());
    if (!tableContentsEqual(parallel, expected.table))
        fuzz::readingsDiffer("table", text, fuzz::tableTexts(expected.table, true), fuzz::tableTexts(parallel, true));
    return 0;
}
