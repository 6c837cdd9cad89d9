#pragma once

#include "documents/ImportsDocument.h"
#include "formats/CSVImporter.h"
#include "formats/MarkdownImporter.h"
#include "formats/json/JSONImporter.h"

#include <optional>

// The importer of each document type that can be read. Each makes a new table factory for every
// file and keeps one reader, made on first use.

// The whole text of any file with its tables; a file without tables keeps its text. Delimiter ','.
class MarkdownDocumentImporting : public ImportsDocument {
public:
    ImportedDocument importDocument(const std::filesystem::path& url, const ImportOptions& options) const override;
    ImportedDocument importDocument(std::string bytes, const ImportOptions& options) const override;
    const MarkdownImporter& markdownImporter() const;

private:
    mutable std::optional<MarkdownImporter> markdownImporter_;
};

// One table, with the encoding, the delimiter and the line ends the reader found.
class CSVDocumentImporting : public ImportsDocument {
public:
    ImportedDocument importDocument(const std::filesystem::path& url, const ImportOptions& options) const override;
    ImportedDocument importDocument(std::string bytes, const ImportOptions& options) const override;
    const CSVImporter& importer() const;

private:
    mutable std::optional<CSVImporter> importer_;
};

// One table; whether the file was pretty-printed travels in the table's metadata. Delimiter ','.
class JSONDocumentImporting : public ImportsDocument {
public:
    ImportedDocument importDocument(const std::filesystem::path& url, const ImportOptions& options) const override;
    ImportedDocument importDocument(std::string bytes, const ImportOptions& options) const override;
    const json::JSONImporter& importer() const;

private:
    mutable std::optional<json::JSONImporter> importer_;
};

// The document types that are written only: reading one fails with Error.
class UnsupportedDocumentImporting : public ImportsDocument {
public:
    class Error : public std::runtime_error {
    public:
        explicit Error(const std::string& message) : std::runtime_error(message) {}
        std::string message() const { return what(); }
    };

    ImportedDocument importDocument(const std::filesystem::path& url, const ImportOptions& options) const override;
    ImportedDocument importDocument(std::string bytes, const ImportOptions& options) const override;
};
