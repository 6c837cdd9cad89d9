#include "formats/json/JSONImporter.h"

#include "files/FileBuffer.h"
#include "formats/ImportProgress.h"
#include "formats/SourceBytes.h"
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

// Lets saving copy the objects the user does not change from the file, when the file is UTF-8
// (which the objects are copied in) and did not change while it was read.
void keepSource(Table& table, const std::shared_ptr<SourceBytes>& source, std::uint64_t fileSize, TextEncoding encoding)
{
    if (!servesAsSource(source, fileSize, encoding))
        return;
    const std::uint64_t rows = table.tableSize().rows.value;
    table.setRowOrigins(RowOrigins(wholeSource(source, fileSize, rows, SourceFormat::json), rows, 0));
}

} // namespace

ImportedJSON JSONImporter::importFile(const std::filesystem::path& path, const TableFactory& factory,
                                      const ImportOptions& options) const
{
    return importFile(OpenedFile::open(path), factory, options);
}

ImportedJSON JSONImporter::importFile(const OpenedFile& file, const TableFactory& factory,
                                      const ImportOptions& options) const
{
    const std::shared_ptr<SourceBytes> source = SourceBytes::openFile(file);
    const FileBuffer buffer(file);
    const std::uint64_t fileSize = buffer.bytes().size();
    ImportProgress progress(options.control, buffer.bytes().size());
    // Nearly every file is UTF-8: a long one is checked part by part as it is read, without a
    // pass of its own.
    const Utf8TextView utf8 = utf8TextView(buffer.bytes());
    if (auto columns = JSONParallelCollector::collect(utf8.text, progress, true)) {
        ParsedJSON parsed = parsedTable(traitsFromJSON(utf8.text), std::move(*columns), factory, options);
        progress.finish();
        keepSource(parsed.table, source, fileSize, utf8.encoding);
        return {std::move(parsed.table), parsed.traits, utf8.encoding, jsonTextLineEnds(utf8.text),
                digestOfRead(source, buffer.bytes())};
    }
    progress.startOver();
    const FileText text(buffer.bytes(), &progress);
    // Text of another encoding, decoded now, may still be read in parts; UTF-8 has been tried.
    ParsedJSON parsed = text.isLent() ? readInOnePass(text.text(), factory, options, progress)
                                      : readTable(text.text(), factory, options, progress);
    progress.finish();
    keepSource(parsed.table, source, fileSize, text.encoding());
    return {std::move(parsed.table), parsed.traits, text.encoding(), jsonTextLineEnds(text.text()),
            digestOfRead(source, buffer.bytes())};
}

ImportedJSON JSONImporter::importBytes(std::string bytes, const TableFactory& factory,
                                       const ImportOptions& options) const
{
    const FileText text(std::move(bytes));
    ImportProgress progress(options.control, text.text().size());
    ParsedJSON parsed = readTable(text.text(), factory, options, progress);
    progress.finish();
    return {std::move(parsed.table), parsed.traits, text.encoding(), jsonTextLineEnds(text.text()), std::nullopt};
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
