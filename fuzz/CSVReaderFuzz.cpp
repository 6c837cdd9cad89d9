// Reads any bytes as a delimited-text file is opened: decoded, the delimiter guessed, then
// parsed. Broken quoting and undecodable bytes are refused with the reader's own errors. The
// file entry, which reads valid UTF-8 where it lies, must give what reading the bytes gives.
#include "FuzzSupport.h"
#include "MemoryFile.h"

#include "formats/CSVImporter.h"
#include "formats/CSVReader.h"
#include "formats/TextDecoding.h"

namespace {

// The table read, or the kind of error that refused the bytes.
std::string reading(const std::function<ImportedCSV()>& read)
{
    try {
        const ImportedCSV imported = read();
        return fuzz::tableTexts(imported.table, true) + std::string(textEncodingName(imported.encoding)) + " delimiter " +
               imported.delimiterCharacter;
    } catch (const TextDecodingError&) {
        return "TextDecodingError";
    } catch (const CSVParseError&) {
        return "CSVParseError";
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fromBytes = reading([&] { return CSVImporter().importBytes(fuzz::bytes(data, size), TableFactory(), ImportOptions()); });
    const fuzz::MemoryFile file(data, size);
    const std::string fromFile = reading([&] { return CSVImporter().importFile(file.path(), TableFactory(), ImportOptions()); });
    if (fromFile != fromBytes)
        fuzz::readingsDiffer("file and bytes", fuzz::bytes(data, size), fromBytes, fromFile);
    return 0;
}
