#include "documents/DetermineDocumentType.h"

DetermineDocumentType::DetermineDocumentType(std::shared_ptr<const DocumentTypeConfigurationSource> source)
    : source_(std::move(source))
{
}

std::optional<DocumentType> DetermineDocumentType::documentType(std::string_view typeName,
                                                                const std::optional<std::filesystem::path>& url,
                                                                DocumentTypeConfiguration::Operation operation) const
{
    return documentTypeForExtension(typeName, url ? std::optional(pathExtension(*url)) : std::nullopt, operation);
}

std::optional<DocumentType> DetermineDocumentType::documentTypeForExtension(std::string_view typeName,
                                                                            const std::optional<std::string>& fileExtension,
                                                                            DocumentTypeConfiguration::Operation operation) const
{
    const auto configuration = source_->configuration(typeName, fileExtension.value_or(std::string()), operation);
    return configuration ? std::optional(configuration->documentType) : std::nullopt;
}

std::string pathExtension(const std::filesystem::path& path)
{
    const std::string name = path.filename().string();
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot + 1);
}
