// Reads any bytes as a JSON file is opened: decoded, then parsed as an array of flat objects.
#include "FuzzSupport.h"

#include "formats/TextDecoding.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONParseError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const json::ImportedJSON imported = json::JSONImporter().importBytes(fuzz::bytes(data, size), TableFactory());
        (void)fuzz::tableTexts(imported.table, true);
    } catch (const TextDecodingError&) {
    } catch (const json::JSONParseError&) {
    }
    return 0;
}
