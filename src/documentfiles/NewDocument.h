#pragma once

#include "model/Document.h"
#include "model/Index.h"

#include <stdexcept>
#include <string>

// What the new-table commands make: a document of one table of the given size, either as a
// Markdown document (a sequence of tables) or as a single table.
struct NewDocument {
    enum class DocumentType { tableSequence, singleTable };

    DocumentType documentType = DocumentType::tableSequence;
    Dimension columns{1};
    Dimension rows{1};

    // Empty cells, no headings, unspecified alignments; cell (1, 1) selected when asked for.
    // The Markdown table has both pipes.
    Document makeDocument(bool selectFirstCell) const;
};

// A wizard field without a usable value.
class DocumentCreationError : public std::runtime_error {
public:
    enum class Field { columns, rows, type };
    explicit DocumentCreationError(Field field);
    Field field() const { return field_; }

private:
    Field field_;
};
