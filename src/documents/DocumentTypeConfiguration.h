#pragma once

#include "documents/DocumentType.h"

#include <string>
#include <string_view>
#include <vector>

// What belongs to one document type: the type identifiers a file of it may carry when it is
// read and when it is written, and the file extensions (without the dot, lower case).
struct DocumentTypeConfiguration {
    // Which identifiers a type name is compared with: the reading ones, the writing ones, or both.
    enum class Operation { reading, writing, any };

    struct FileType {
        std::vector<std::string> reading;
        std::vector<std::string> writing;

        // `any` gives both lists without duplicates, in no particular order.
        std::vector<std::string> identifiers(Operation operation) const;
        // Exact, case-sensitive comparison.
        bool contains(std::string_view typeName, Operation operation) const;
    };

    DocumentType documentType;
    FileType fileType;
    std::vector<std::string> extensions;

    // Exact, case-sensitive comparison: "MD" is not "md".
    bool handles(std::string_view fileExtension) const;
    bool matches(std::string_view typeName, std::string_view fileExtension, Operation operation) const;
};
