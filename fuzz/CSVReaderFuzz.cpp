// Reads any bytes as a delimited-text file is opened: decoded, the delimiter guessed, then
// parsed. Broken quoting and undecodable bytes are refused with the reader's own errors.
#include "FuzzSupport.h"

#include "formats/CSVImporter.h"
#include "formats/CSVReader.h"
#include "formats/TextDecoding.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    try {
        const ImportedCSV imported = CSVImporter().importBytes(fuzz::bytes(data, size), TableFactory());
        (void)fuzz::tableTexts(imported.table, true);
    } catch (const TextDecodingError&) {
    } catch (const CSVParseError&) {
    }
    return 0;
}
