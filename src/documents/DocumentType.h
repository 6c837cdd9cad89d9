#pragma once

#include <optional>
#include <string_view>

// The five kinds of file a document can be. Markdown, delimited text and JSON are read and
// written; LaTeX and HTML are only written, as exports. No type at all is an empty optional.
enum class DocumentType { markdown, csv, latex, html, json };

// The type identifier of each type, such as "public.csv"; the identifiers a file may carry
// are listed with the type's configuration (see DocumentTypeConfiguration).
std::string_view documentTypeIdentifier(DocumentType type);
// The type whose identifier this is exactly, or none.
std::optional<DocumentType> documentTypeWithIdentifier(std::string_view identifier);
