#include "formats/json/JSONImporter.h"

#include "formats/FileBuffer.h"
#include "formats/ImportProgress.h"
#include "formats/TextDecoding.h"
#include "formats/json/JSONArrayReader.h"
#include "formats/json/JSONColumnsCollector.h"
#include "formats/json/JSONLineEnds.h"
#include "formats/json/JSONParallelCollector.h"

#include <memory>

namespace json {

namespace {

ParsedJSON parsedTable(const JSONTraits& traits, std::vector<BuiltColumn> columns, const TableFactory& factory,
                       const ImportOptions& options)
{
    auto metadata = std::make_shared<const JSONTableMetadata>(true, true, traits);
    return {factory.makeTable(std::move(columns), options, std::move(metadata)), traits};
}

// The array's columns read in one pass, telling the progress how far it has come once a block.
std::vector<BuiltColumn> columnsInOnePass(std::string_view text, ImportProgress& progress)
{
    JSONArrayReader reader(text);
    JSONColumnsCollector collector;
    std::size_t reportedTo = 0;
    while (const JSONObjectView* object = reader.next()) {
        collector.appendRow(*object);
        if (collector.rowCount() % ImportProgress::blockRows != 0)
            continue;
        const std::size_t position = reader.endOffset();
        progress.advance(position - reportedTo);
        reportedTo = position;
    }
    return collector.build();
}

ParsedJSON readInOnePass(std::string_view text, const TableFactory& factory, const ImportOptions& options,
                         ImportProgress& progress)
{
    // A document that opens wrongly is refused before its rows are read.
    const JSONTraits traits = traitsFromJSON(text);
    return parsedTable(traits, columnsInOnePass(text, progress), factory, options);
}

// In parts on several threads where the text allows it, else in one pass.
ParsedJSON readTable(std::string_view text, const TableFactory& factory, const ImportOptions& options,
                     ImportProgress& progress)
{
    std::optional<std::vector<BuiltColumn>> columns = JSONParallelCollector::collect(text, progress);
    if (!columns) {
        progress.startOver();
        return readInOnePass(text, factory, options, progress);
    }
    return parsedTable(traitsFromJSON(text), std::move(*columns), factory, options);
}

} // namespace

ImportedJSON JSONImporter::importFile(const std::filesystem::path& path, const TableFactory& factory,
                                      const ImportOptions& options) const
{
    const FileBuffer buffer(path);
    ImportProgress progress(options.control, buffer.bytes().size());
    // Nearly every file is UTF-8: a long one is checked part by part as it is read, without a
    // pass of its own.
    const Utf8TextView utf8 = utf8TextView(buffer.bytes());
    if (auto columns = JSONParallelCollector::collect(utf8.text, progress, true)) {
        ParsedJSON parsed = parsedTable(traitsFromJSON(utf8.text), std::move(*columns), factory, options);
        progress.finish();
        return {std::move(parsed.table), parsed.traits, utf8.encoding, jsonTextLineEnds(utf8.text)};
    }
    progress.startOver();
    const FileText text(buffer.bytes(), &progress);
    // Text of another encoding, decoded now, may still be read in parts; UTF-8 has been tried.
    ParsedJSON parsed = text.isLent() ? readInOnePass(text.text(), factory, options, progress)
                                      : readTable(text.text(), factory, options, progress);
    progress.finish();
    return {std::move(parsed.table), parsed.traits, text.encoding(), jsonTextLineEnds(text.text())};
}

ImportedJSON JSONImporter::importBytes(std::string bytes, const TableFactory& factory,
                                       const ImportOptions& options) const
{
    const FileText text(std::move(bytes));
    ImportProgress progress(options.control, text.text().size());
    ParsedJSON parsed = readTable(text.text(), factory, options, progress);
    progress.finish();
    return {std::move(parsed.table), parsed.traits, text.encoding(), jsonTextLineEnds(text.text())};
}

ParsedJSON JSONImporter::importTable(std::string_view text, const TableFactory& factory,
                                     const ImportOptions& options) const
{
    ImportProgress progress(options.control, text.size());
    ParsedJSON parsed = readTable(text, factory, options, progress);
    progress.finish();
    return parsed;
}

} // namespace json
