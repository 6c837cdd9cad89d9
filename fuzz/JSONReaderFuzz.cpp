// Reads any bytes as a JSON file is opened: decoded, then parsed as an array of flat objects.
// The file entry, which reads valid UTF-8 where it lies, must give what reading the bytes gives.
#include "FuzzSupport.h"
#include "MemoryFile.h"

#include "formats/TextDecoding.h"
#include "formats/json/JSONImporter.h"
#include "formats/json/JSONParseError.h"

namespace {

// The table read, or the kind of error that refused the bytes.
std::string reading(const std::function<json::ImportedJSON()>& read)
{
    try {
        const json::ImportedJSON imported = read();
        return fuzz::tableTexts(imported.table, true) + std::string(textEncodingName(imported.encoding)) +
               (imported.traits.prettyPrinted ? " pretty" : " compact");
    } catch (const TextDecodingError&) {
        return "TextDecodingError";
    } catch (const json::JSONParseError& error) {
        return std::string("JSONParseError: ") + error.what();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string fromBytes = reading([&] { return json::JSONImporter().importBytes(fuzz::bytes(data, size), TableFactory(), ImportOptions()); });
    const fuzz::MemoryFile file(data, size);
    const std::string fromFile = reading([&] { return json::JSONImporter().importFile(file.path(), TableFactory(), ImportOptions()); });
    if (fromFile != fromBytes)
        fuzz::readingsDiffer("file and bytes", fuzz::bytes(data, size), fromBytes, fromFile);
    return 0;
}
