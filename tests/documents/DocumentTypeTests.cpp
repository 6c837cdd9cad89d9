#include "documents/DefaultDocumentTypeConfigurations.h"
#include "documents/DetermineDocumentType.h"

#include "TestCaseNames.h"

#include <gtest/gtest.h>

namespace {

using Operation = DocumentTypeConfiguration::Operation;

struct TypeCase {
    const char* name;
    std::string typeName;
    std::optional<std::string> fileName;
    std::optional<DocumentType> expected;
};

const TypeCase typeCases[] = {
    {"plain text is markdown", "public.plain-text", "notes.csv", DocumentType::markdown},
    {"unknown type name with txt", "com.example.unknown", "notes.txt", DocumentType::markdown},
    {"comma-separated values identifier", "public.comma-separated-values-text", std::nullopt, DocumentType::csv},
    {"latex by its writing identifier", "org.tug.tex", std::nullopt, DocumentType::latex},
    {"html by its writing identifier", "public.html", std::nullopt, DocumentType::html},
    {"json identifier", "public.json", std::nullopt, DocumentType::json},
    {"unknown type name without a file", "com.example.unknown", std::nullopt, std::nullopt},
    {"unknown type name with tsv", "com.example.unknown", "/data/table.tsv", DocumentType::csv},
    {"extensions are case-sensitive", "com.example.unknown", "README.MD", std::nullopt},
    {"a name without a dot has no extension", "com.example.unknown", "Makefile", std::nullopt},
    {"an earlier extension beats a later type name", "public.json", "table.md", DocumentType::markdown},
    {"the last dot decides", "com.example.unknown", "archive.csv.json", DocumentType::json},
    {"type names are case-sensitive", "Public.JSON", std::nullopt, std::nullopt},
};

class DocumentTypeResolution : public testing::TestWithParam<TypeCase> {};

TEST_P(DocumentTypeResolution, findsTheTypeByNameThenExtension)
{
    const TypeCase& c = GetParam();
    const DetermineDocumentType determine(std::make_shared<DefaultDocumentTypeConfigurations::Instance>());
    const std::optional<std::filesystem::path> url =
        c.fileName ? std::optional(std::filesystem::path(*c.fileName)) : std::nullopt;
    EXPECT_EQ(determine.documentType(c.typeName, url, Operation::any), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, DocumentTypeResolution, testing::ValuesIn(typeCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(DocumentTypeConfigurations, listTheTypesInLookupOrder)
{
    std::vector<DocumentType> types;
    for (const DocumentTypeConfiguration& configuration : DefaultDocumentTypeConfigurations::configurations())
        types.push_back(configuration.documentType);
    EXPECT_EQ(types, (std::vector{DocumentType::markdown, DocumentType::csv, DocumentType::latex, DocumentType::html,
                                  DocumentType::json}));
}

TEST(DocumentTypeConfigurations, markdownIdentifiersForAnyOperationHoldNoDuplicates)
{
    const DocumentTypeConfiguration markdown = DefaultDocumentTypeConfigurations::configurations().front();
    std::vector<std::string> identifiers = markdown.fileType.identifiers(Operation::any);
    std::sort(identifiers.begin(), identifiers.end());
    EXPECT_EQ(identifiers, (std::vector<std::string>{"net.daringfireball.markdown", "net.multimarkdown.text",
                                                     "public.markdown", "public.plain-text"}));
}

TEST(DocumentTypeConfigurations, theOperationChoosesTheIdentifierList)
{
    const DocumentTypeConfiguration latex = DefaultDocumentTypeConfigurations::configurations()[2];
    EXPECT_FALSE(latex.fileType.contains("org.tug.tex", Operation::reading));
    EXPECT_TRUE(latex.fileType.contains("org.tug.tex", Operation::writing));
    EXPECT_TRUE(latex.fileType.contains("org.tug.tex", Operation::any));
    const DetermineDocumentType determine(std::make_shared<DefaultDocumentTypeConfigurations::Instance>());
    EXPECT_EQ(determine.documentTypeForExtension("org.tug.tex", std::nullopt, Operation::reading), std::nullopt);
}

TEST(DocumentTypeIdentifiers, nameEachTypeAndReadBack)
{
    for (DocumentType type : {DocumentType::markdown, DocumentType::csv, DocumentType::latex, DocumentType::html,
                              DocumentType::json})
        EXPECT_EQ(documentTypeWithIdentifier(documentTypeIdentifier(type)), type);
    EXPECT_EQ(documentTypeIdentifier(DocumentType::markdown), "net.daringfireball.markdown");
    EXPECT_EQ(documentTypeWithIdentifier("public.plain-text"), std::nullopt);
}

} // namespace
