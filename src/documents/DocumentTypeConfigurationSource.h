#pragma once

#include "documents/DocumentTypeConfiguration.h"

#include <optional>
#include <string_view>
#include <vector>

// Where the document types are looked up.
class DocumentTypeConfigurationSource {
public:
    virtual ~DocumentTypeConfigurationSource() = default;

    virtual std::vector<DocumentTypeConfiguration> configurations() const = 0;
    virtual std::optional<DocumentTypeConfiguration> configuration(std::string_view typeName, std::string_view fileExtension,
                                                                   DocumentTypeConfiguration::Operation operation) const = 0;
};
