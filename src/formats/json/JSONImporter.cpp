#include "formats/json/JSONImporter.h"

#include "formats/FileBuffer.h"
#include "formats/TextDecoding.h"
#include "formats/Utf8Validation.h"
#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONColumnsCollector.h"
#include "formats/json/JSONParallelCollector.h"

#include <memory>

namespace json {

namespace {

ParsedJSON parsedTable(const JSONTraits& traits, std::vector<BuiltColumn> columns, const TableFactory& factory)
{
    auto metadata = std::make_shared<const JSONTableMetadata>(true, true, traits);
    return {factory.makeTable(std::move(columns), AppSettings(), std::move(metadata)), traits};
}

} // namespace

ImportedJSON JSONImporter::importFile(const std::filesystem::path& path, const TableFactory& factory) const
{
    const FileBuffer buffer(path);
    const std::string_view bytes = buffer.bytes();
    // Valid UTF-8, which nearly every file is, is read where it lies, as decodeText would read
    // it: without its byte-order mark. A long file is checked part by part as it is read.
    const bool hasByteOrderMark = bytes.starts_with("\xEF\xBB\xBF");
    const std::string_view text = bytes.substr(hasByteOrderMark ? 3 : 0);
    const TextEncoding encoding = hasByteOrderMark ? TextEncoding::utf8WithByteOrderMark : TextEncoding::utf8;
    if (auto columns = JSONParallelCollector::collect(text, true)) {
        ParsedJSON parsed = parsedTable(traitsFromJSON(text), std::move(*columns), factory);
        return {std::move(parsed.table), parsed.traits, encoding};
    }
    if (utf8::isValid(bytes)) {
        ParsedJSON parsed = importTable(text, factory);
        return {std::move(parsed.table), parsed.traits, encoding};
    }
    return importBytes(std::string(bytes), factory);
}

ImportedJSON JSONImporter::importBytes(std::string bytes, const TableFactory& factory) const
{
    const DecodedText decoded = decodeText(std::move(bytes));
    ParsedJSON parsed = importTable(decoded.text, factory);
    return {std::move(parsed.table), parsed.traits, decoded.encoding};
}

ParsedJSON JSONImporter::importTable(std::string_view text, const TableFactory& factory) const
{
    std::optional<std::vector<BuiltColumn>> columns = JSONParallelCollector::collect(text);
    // A document that opens wrongly is refused before its rows are read.
    const JSONTraits traits = traitsFromJSON(text);
    if (!columns) {
        JSONArrayReader reader(text);
        JSONColumnsCollector collector;
        while (const JSONObjectView* object = reader.next())
            collector.appendRow(*object);
        columns = collector.build();
    }
    return parsedTable(traits, std::move(*columns), factory);
}

} // namespace json
