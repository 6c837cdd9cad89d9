#pragma once

#include "documents/DocumentTypeConfigurationSource.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

// Turns a type name, and the extension of a file where there is one, into a document type.
class DetermineDocumentType {
public:
    explicit DetermineDocumentType(std::shared_ptr<const DocumentTypeConfigurationSource> source);

    // With the extension of the file's name (see pathExtension), none without a file.
    std::optional<DocumentType> documentType(std::string_view typeName, const std::optional<std::filesystem::path>& url,
                                             DocumentTypeConfiguration::Operation operation) const;
    // No extension is looked up as the empty one, which no configuration lists.
    std::optional<DocumentType> documentTypeForExtension(std::string_view typeName,
                                                         const std::optional<std::string>& fileExtension,
                                                         DocumentTypeConfiguration::Operation operation) const;

    const DocumentTypeConfigurationSource& source() const { return *source_; }

private:
    std::shared_ptr<const DocumentTypeConfigurationSource> source_;
};

// The text after the last dot of the file's name, as it stands; empty when the name has no dot.
std::string pathExtension(const std::filesystem::path& path);
