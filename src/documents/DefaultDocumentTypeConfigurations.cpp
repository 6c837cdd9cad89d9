#include "documents/DefaultDocumentTypeConfigurations.h"

namespace {

const std::vector<DocumentTypeConfiguration>& defaultConfigurations()
{
    static const std::vector<DocumentTypeConfiguration> list = {
        {DocumentType::markdown,
         {{"net.multimarkdown.text", "net.daringfireball.markdown", "public.markdown", "public.plain-text"},
          {"net.multimarkdown.text", "net.daringfireball.markdown"}},
         {"markdown", "md", "mdx", "mkd", "mkdn", "markdn", "mdown", "mmd", "text", "txt"}},
        {DocumentType::csv, {{"public.csv", "public.comma-separated-values-text"}, {"public.csv"}}, {"csv", "tsv"}},
        {DocumentType::latex, {{}, {"org.tug.tex"}}, {"tex"}},
        {DocumentType::html, {{}, {"public.html"}}, {"html"}},
        {DocumentType::json, {{"public.json"}, {"public.json"}}, {"json"}},
    };
    return list;
}

} // namespace

std::vector<DocumentTypeConfiguration> DefaultDocumentTypeConfigurations::configurations()
{
    return defaultConfigurations();
}

std::vector<DocumentTypeConfiguration> DefaultDocumentTypeConfigurations::Instance::configurations() const
{
    return defaultConfigurations();
}

std::optional<DocumentTypeConfiguration> DefaultDocumentTypeConfigurations::Instance::configuration(
    std::string_view typeName, std::string_view fileExtension, DocumentTypeConfiguration::Operation operation) const
{
    for (const DocumentTypeConfiguration& configuration : defaultConfigurations()) {
        if (configuration.matches(typeName, fileExtension, operation))
            return configuration;
    }
    return std::nullopt;
}
