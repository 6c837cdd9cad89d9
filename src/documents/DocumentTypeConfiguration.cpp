#include "documents/DocumentTypeConfiguration.h"

#include <algorithm>

std::vector<std::string> DocumentTypeConfiguration::FileType::identifiers(Operation operation) const
{
    switch (operation) {
    case Operation::reading:
        return reading;
    case Operation::writing:
        return writing;
    case Operation::any:
        break;
    }
    std::vector<std::string> both = reading;
    for (const std::string& identifier : writing) {
        if (std::find(both.begin(), both.end(), identifier) == both.end())
            both.push_back(identifier);
    }
    return both;
}

bool DocumentTypeConfiguration::FileType::contains(std::string_view typeName, Operation operation) const
{
    const auto listed = [&](const std::vector<std::string>& list) {
        return std::find(list.begin(), list.end(), typeName) != list.end();
    };
    return (operation != Operation::writing && listed(reading)) || (operation != Operation::reading && listed(writing));
}

bool DocumentTypeConfiguration::handles(std::string_view fileExtension) const
{
    return std::find(extensions.begin(), extensions.end(), fileExtension) != extensions.end();
}

bool DocumentTypeConfiguration::matches(std::string_view typeName, std::string_view fileExtension, Operation operation) const
{
    return fileType.contains(typeName, operation) || handles(fileExtension);
}
