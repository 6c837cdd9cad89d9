#include "documentfiles/NewDocument.h"

#include "model/MarkdownContents.h"
#include "utilities/Localized.h"

namespace {

std::string creationErrorMessage(DocumentCreationError::Field field)
{
    switch (field) {
    case DocumentCreationError::Field::columns:
        return localized("newdoc.error.columns", "Invalid column value: must be greater or equal 1.");
    case DocumentCreationError::Field::rows:
        return localized("newdoc.error.rows", "Invalid row value: must be greater or equal 1.");
    case DocumentCreationError::Field::type:
        return localized("newdoc.error.type", "Invalid document type.");
    }
    return {};
}

} // namespace

DocumentCreationError::DocumentCreationError(Field field) : std::runtime_error(creationErrorMessage(field)), field_(field) {}

Document NewDocument::makeDocument(bool selectFirstCell) const
{
    Table table(TableSize(columns, rows), {}, ColumnInformation{}, std::nullopt,
                selectFirstCell ? TableSelections::firstCell() : TableSelections{});
    VersionableTable versioned(std::move(table));
    if (documentType == DocumentType::singleTable)
        return Document::singleTable(EditableTable(std::move(versioned)));
    MarkdownTable markdownTable(MarkdownTableVariant::defaultVariant(), std::move(versioned));
    return Document::tableSequence(TableSequence(MarkdownContents({MarkdownPart(std::move(markdownTable))})));
}
