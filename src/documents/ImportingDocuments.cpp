#include "documents/ImportingDocuments.h"

#include "documents/DocumentImporter.h"

#include "files/FileBuffer.h"
#include "files/OpenedFile.h"
#include "formats/SourceBytes.h"
#include "formats/TextDecoding.h"

namespace {

ImportedDocument singleTableDocument(Table table, TextEncoding encoding, char delimiter, LineEnds lineEnds,
                                     std::optional<std::uint64_t> contentsHash = std::nullopt)
{
    return {Document::singleTable(EditableTable(std::move(table))), encoding, delimiter, lineEnds, contentsHash, std::nullopt};
}

ImportedDocument markdownDocument(std::string_view text, TextEncoding encoding, ImportedMarkdown imported)
{
    TableSequence sequence(std::move(imported.contents));
    Document document = sequence.hasTables() ? Document::tableSequence(std::move(sequence))
                                             : Document::noTable(std::move(sequence));
    return {std::move(document), encoding, ',', LineEnds{imported.lineEnding, endsWithLineEnd(text)}, std::nullopt, std::nullopt};
}

} // namespace

ImportedDocument MarkdownDocumentImporting::importDocument(const std::filesystem::path& url, const ImportOptions& options) const
{
    const OpenedFile opened = openFileToRead(url, options.control.stop);
    const std::shared_ptr<SourceBytes> file = SourceBytes::openFile(opened);
    const FileBuffer buffer(opened);
    const std::uint64_t fileSize = buffer.bytes().size();
    const FileText text(buffer.bytes());
    // The tables' lines are taken from the file when it is UTF-8 (which they are copied in) and
    // did not change while it was read; else from a copy of the text.
    MarkdownSource source;
    if (file && text.isLent() && file->confirmRead(fileSize))
        source = MarkdownSource{file, text.text(), fileSize - text.text().size()};
    ImportedDocument imported = markdownDocument(text.text(), text.encoding(),
                                                 markdownImporter().importContents(text.text(), TableFactory(), options, source));
    imported.contentsHash = digestOfRead(file, buffer.bytes());
    imported.fileRead = opened.status();
    return imported;
}

ImportedDocument MarkdownDocumentImporting::importDocument(std::string bytes, const ImportOptions& options) const
{
    const DecodedText decoded = decodeText(std::move(bytes));
    return markdownDocument(decoded.text, decoded.encoding,
                            markdownImporter().importContents(decoded.text, TableFactory(), options));
}

const MarkdownImporter& MarkdownDocumentImporting::markdownImporter() const
{
    if (!markdownImporter_)
        markdownImporter_.emplace();
    return *markdownImporter_;
}

ImportedDocument CSVDocumentImporting::importDocument(const std::filesystem::path& url, const ImportOptions& options) const
{
    const OpenedFile opened = openFileToRead(url, options.control.stop);
    ImportedCSV imported = importer().importFile(opened, TableFactory(), options);
    ImportedDocument document = singleTableDocument(std::move(imported.table), imported.encoding,
                                                    imported.delimiterCharacter, imported.lineEnds, imported.digest);
    document.fileRead = opened.status();
    return document;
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
    const OpenedFile opened = openFileToRead(url, options.control.stop);
    json::ImportedJSON imported = importer().importFile(opened, TableFactory(), options);
    ImportedDocument document =
        singleTableDocument(std::move(imported.table), imported.encoding, ',', imported.lineEnds, imported.digest);
    document.fileRead = opened.status();
    return document;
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
