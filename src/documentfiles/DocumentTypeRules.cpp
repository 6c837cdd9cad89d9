#include "documentfiles/DocumentTypeRules.h"

#include "documents/DefaultDocumentTypeConfigurations.h"
#include "documents/DetermineDocumentType.h"
#include "documents/FileError.h"
#include "shell/Logger.h"

#include <QMimeDatabase>

#include <algorithm>
#include <cctype>

namespace {

const DocumentTypeConfiguration* configurationOf(const std::vector<DocumentTypeConfiguration>& list, DocumentType type)
{
    const auto found = std::find_if(list.begin(), list.end(), [&](const auto& entry) { return entry.documentType == type; });
    return found == list.end() ? nullptr : &*found;
}

std::string typeDescription(DocumentType type)
{
    switch (type) {
    case DocumentType::markdown:
        return "Markdown";
    case DocumentType::csv:
        return "Delimited Text";
    case DocumentType::latex:
        return "LaTeX";
    case DocumentType::html:
        return "HTML";
    case DocumentType::json:
        return "JSON";
    }
    return "";
}

std::optional<DocumentType> typeOfExtension(const std::string& extension)
{
    if (extension.empty())
        return std::nullopt;
    for (const DocumentTypeConfiguration& configuration : DefaultDocumentTypeConfigurations::configurations())
        if (configuration.handles(extension))
            return configuration.documentType;
    return std::nullopt;
}

} // namespace

std::vector<std::string> writableTypes(SaveOperation operation, bool hasSingleTable)
{
    const auto configurations = DefaultDocumentTypeConfigurations::configurations();
    std::vector<std::string> names;
    for (const DocumentTypeConfiguration& configuration : configurations) {
        if (operation != SaveOperation::saveTo && !hasSingleTable && configuration.documentType != DocumentType::markdown)
            continue;
        names.insert(names.end(), configuration.fileType.writing.begin(), configuration.fileType.writing.end());
    }
    return names;
}

std::vector<DocumentType> documentTypesOf(const std::vector<std::string>& typeNames)
{
    const DefaultDocumentTypeConfigurations::Instance source;
    std::vector<DocumentType> types;
    for (const DocumentTypeConfiguration& configuration : source.configurations()) {
        const bool named = std::any_of(typeNames.begin(), typeNames.end(), [&](const std::string& name) {
            return configuration.fileType.contains(name, DocumentTypeConfiguration::Operation::any);
        });
        if (named)
            types.push_back(configuration.documentType);
    }
    return types;
}

std::vector<FileFilter> fileFilters(const std::vector<DocumentType>& types)
{
    const auto configurations = DefaultDocumentTypeConfigurations::configurations();
    std::vector<FileFilter> filters;
    for (DocumentType type : types) {
        const DocumentTypeConfiguration* configuration = configurationOf(configurations, type);
        if (!configuration)
            continue;
        std::vector<std::string> extensions{preferredExtension(type)};
        for (const std::string& extension : configuration->extensions)
            if (extension != extensions.front())
                extensions.push_back(extension);
        filters.push_back({std::string(documentTypeIdentifier(type)), typeDescription(type), std::move(extensions)});
    }
    return filters;
}

std::vector<FileFilter> readableFileFilters()
{
    return fileFilters({DocumentType::markdown, DocumentType::csv, DocumentType::json});
}

DocumentType resolveDocumentType(const std::string& typeName, const std::optional<std::filesystem::path>& path,
                                 Logger& logger)
{
    const DetermineDocumentType determine(std::make_shared<DefaultDocumentTypeConfigurations::Instance>());
    if (const auto type = determine.documentType(typeName, path, DocumentTypeConfiguration::Operation::any))
        return *type;
    const FileError error = FileError::inferringFormatFailed(typeName, std::string(documentTypeIdentifier(DocumentType::markdown)));
    logger.debug("Inferring document type failed: " + error.description());
    return DocumentType::markdown;
}

SaveDestination saveDestination(const ChosenFile& chosen, const std::vector<DocumentType>& allowedTypes,
                                char csvDelimiter)
{
    const auto allowed = [&](DocumentType type) {
        return std::find(allowedTypes.begin(), allowedTypes.end(), type) != allowedTypes.end();
    };
    if (const auto byExtension = typeOfExtension(lowerCaseExtension(chosen.path)); byExtension && allowed(*byExtension))
        return {chosen.path, *byExtension};
    const auto byFilter = documentTypeWithIdentifier(chosen.typeName);
    const DocumentType type = byFilter && allowed(*byFilter) ? *byFilter
                              : allowedTypes.empty()         ? DocumentType::markdown
                                                             : allowedTypes.front();
    std::filesystem::path path = chosen.path;
    path += "." + preferredExtension(type, csvDelimiter);
    return {path, type};
}

std::string lowerCaseExtension(const std::filesystem::path& path)
{
    std::string extension = pathExtension(path);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char character) { return char(std::tolower(character)); });
    return extension;
}

std::string preferredExtension(DocumentType type)
{
    switch (type) {
    case DocumentType::markdown:
        return "md";
    case DocumentType::csv:
        return "csv";
    case DocumentType::latex:
        return "tex";
    case DocumentType::html:
        return "html";
    case DocumentType::json:
        return "json";
    }
    return "md";
}

std::string preferredExtension(DocumentType type, char csvDelimiter)
{
    return type == DocumentType::csv && csvDelimiter == '\t' ? "tsv" : preferredExtension(type);
}

std::string typeNameForOpening(const std::filesystem::path& path, const std::string& chosenTypeName)
{
    // A file is what its name says it is, whichever filter listed it.
    if (const auto type = typeOfExtension(lowerCaseExtension(path)))
        return std::string(documentTypeIdentifier(*type));
    if (!chosenTypeName.empty())
        return chosenTypeName;
    const QMimeType mime = QMimeDatabase().mimeTypeForFile(QString::fromStdString(path.string()));
    if (mime.inherits(QStringLiteral("text/csv")) || mime.inherits(QStringLiteral("text/tab-separated-values")))
        return std::string(documentTypeIdentifier(DocumentType::csv));
    if (mime.inherits(QStringLiteral("application/json")))
        return std::string(documentTypeIdentifier(DocumentType::json));
    if (mime.inherits(QStringLiteral("text/plain")))
        return "public.plain-text";
    return "public.data";
}
