#pragma once

#include "documentfiles/AsksUser.h"
#include "documents/DocumentType.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class Logger;

// The ways a document is written.
enum class SaveOperation { save, saveAs, saveTo, autosaveInPlace, autosaveElsewhere, autosaveAs };

// The type names a document can be written under: exporting offers every type; the other
// operations every type for a document of one table (or none), else Markdown only, since only
// Markdown holds several tables.
std::vector<std::string> writableTypes(SaveOperation operation, bool hasSingleTable);
// The document types behind a list of type names, each once, in the order of the types.
std::vector<DocumentType> documentTypesOf(const std::vector<std::string>& typeNames);

// One filter per document type, named by its identifier, listing its extensions.
std::vector<FileFilter> fileFilters(const std::vector<DocumentType>& types);
// Markdown, delimited text and JSON.
std::vector<FileFilter> readableFileFilters();

// The type a type name (and the file's extension, when a path is given) stands for; a name no
// type knows is Markdown, and that fallback is logged.
DocumentType resolveDocumentType(const std::string& typeName, const std::optional<std::filesystem::path>& path,
                                 Logger& logger);

// The file to write and its type when the user chose a name and a filter: an extension of one
// of the allowed types decides the type; otherwise the chosen filter's type (the first allowed
// one without a filter) decides, and its extension is added to the name - for delimited text
// the one of the document's delimiter. So the bytes and the name always agree, and the file
// opens again as what was written.
struct SaveDestination {
    std::filesystem::path path;
    DocumentType documentType;
};
SaveDestination saveDestination(const ChosenFile& chosen, const std::vector<DocumentType>& allowedTypes,
                                char csvDelimiter);

// The extension of the file's name in lower case: "Notes.MD" is a Markdown file too.
std::string lowerCaseExtension(const std::filesystem::path& path);

// The extension a new file of the type gets.
std::string preferredExtension(DocumentType type);
// The same for a document written with that delimiter: tab-separated text is a ".tsv" file.
std::string preferredExtension(DocumentType type, char csvDelimiter);

// The type name of a file to open: its extension's, else the chosen filter's, else its content
// type's as the system's MIME database tells it; "public.data" when none of them knows it. The
// Open dialog's filter only narrows the files listed: "rows.csv" chosen under the Markdown filter
// is delimited text, "note.md" under Delimited Text is Markdown.
std::string typeNameForOpening(const std::filesystem::path& path, const std::string& chosenTypeName = {});
