#pragma once

#include "documents/DocumentTypeConfigurationSource.h"

// The application's document types, in the order in which a type name or extension is looked
// up: Markdown (plain text files too), delimited text (tab-separated too), LaTeX, HTML, JSON.
// LaTeX and HTML have no reading identifiers: they are written only.
class DefaultDocumentTypeConfigurations {
public:
    // A new list each time; its entries are made once and kept.
    static std::vector<DocumentTypeConfiguration> configurations();

    class Instance : public DocumentTypeConfigurationSource {
    public:
        std::vector<DocumentTypeConfiguration> configurations() const override;
        // The first configuration in list order that has the type name among its identifiers
        // for the operation, or else has the extension: an extension of an earlier entry wins
        // over a type name of a later one.
        std::optional<DocumentTypeConfiguration> configuration(std::string_view typeName, std::string_view fileExtension,
                                                               DocumentTypeConfiguration::Operation operation) const override;
    };
};
