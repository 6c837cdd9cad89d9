#include "documents/ImportingDocuments.h"

#include "formats/FileReading.h"
#include "formats/TextDecoding.h"

namespace {

ImportedDocument singleTableDocument(Table table, TextEncoding encoding, char delimiter, LineEnds lineEnds)
{
    return {Document::singleTable(EditableTable(std::move(table))), encoding, delimiter, lineEnds};
}

} // namespace

ImportedDocument MarkdownDocumentImporting::importDocument(const std::filesystem::path& url, const ImportOptions& options) const
{
    return importDocument(readFileBytes(url), options);
}

ImportedDocument MarkdownDocumentImporting::importDocument(std::string bytes, const ImportOptions& options) const
{
    const DecodedText decoded = decodeText(std::move(bytes));
    ImportedMarkdown imported = markdownImporter().importContents(decoded.text, TableFactory(), options);
    TableSequence sequence(std::move(imported.contents));
    Document document = sequence.hasTables() ? Document::tableSequence(std::move(sequence))
                                             : Document::noTable(std::move(sequence));
    return {std::move(document), decoded.encoding, ',', LineEnds{imported.lineEnding, endsWithLineEnd(decoded.text)}};
}

const MarkdownImporter& MarkdownDocumentImporting::markdownImporter() const
{
    if (!markdownImporter_)
        markdownImporter_.emplace();
    return *markdownImporter_;
}

ImportedDocument CSVDocumentImporting::importDocument(const std::filesystem::path& url, const ImportOptions& options) const
{
    ImportedCSV imported = importer().importFile(url, TableFactory(), options);
    return singleTableDocument(std::move(imported.table), imported.encoding, imported.delimiterCharacter, imported.lineEnds);
}

ImportedDocument CSVDocumentImporting::importDocument(std::string bytes, const ImportOptions& options) const
{
    ImportedCSV imported = importer().importBytes(std::move(bytes), TableFactory(), options);
    return singleTableDocument(std::move(imported.table), imported.encoding, imported.delimiterCharacter, imported.lineEnds);
}

const CSVImporter& CSVDocumentImporting::importer() const
{
    if (!importer_)
        importer_.emplace();
    return *importer_;
}

ImportedDocument JSONDocumentImporting::importDocument(const std::filesystem::path& url, const ImportOptions& options) const
{
    json::ImportedJSON imported = importer().importFile(url, TableFactory(), options);
    return singleTableDocument(std::move(imported.table), imported.encoding, ',', imported.lineEnds);
}

ImportedDocument JSONDocumentImporting::importDocument(std::string bytes, const ImportOptions& options) const
{
    json::ImportedJSON imported = importer().importBytes(std::move(bytes), TableFactory(), options);
    return singleTableDocument(std::move(imported.table), imported.encoding, ',', imported.lineEnds);
}

const json::JSONImporter& JSONDocumentImporting::importer() const
{
    if (!importer_)
        importer_.emplace();
    return *importer_;
}

namespace {

[[noreturn]] void refuseImport()
{
    throw UnsupportedDocumentImporting::Error("This file format is not supported for import. Please report this issue.");
}

} // namespace

ImportedDocument UnsupportedDocumentImporting::importDocument(const std::filesystem::path&, const ImportOptions&) const { refuseImport(); }

ImportedDocument UnsupportedDocumentImporting::importDocument(std::string, const ImportOptions&) const { refuseImport(); }
