#include "formats/json/JSONImporter.h"

#include "formats/FileReading.h"
#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONColumnsCollector.h"

#include <memory>

namespace json {

ImportedJSON JSONImporter::importFile(const std::filesystem::path& path, const TableFactory& factory) const
{
    return importBytes(readFileBytes(path), factory);
}

ImportedJSON JSONImporter::importBytes(std::string bytes, const TableFactory& factory) const
{
    const DecodedText decoded = decodeText(std::move(bytes));
    ParsedJSON parsed = importTable(decoded.text, factory);
    return {std::move(parsed.table), parsed.traits, decoded.encoding};
}

ParsedJSON JSONImporter::importTable(std::string_view text, const TableFactory& factory) const
{
    const JSONTraits traits = traitsFromJSON(text);
    JSONArrayReader reader(text);
    JSONColumnsCollector collector;
    while (const JSONObjectView* object = reader.next())
        collector.appendRow(*object);
    auto metadata = std::make_shared<const JSONTableMetadata>(true, true, traits);
    return {factory.makeTable(collector.build(), AppSettings(), std::move(metadata)), traits};
}

} // namespace json
