#pragma once

#include "model/Document.h"

// The state a document's store holds: its document. It has no equality on purpose: states
// are never compared, so subscribers hear of every state the store produces.
struct DocumentState {
    Document document;

    explicit DocumentState(Document document) : document(std::move(document)) {}

    // What a new store starts with: a Markdown document of one empty 1 x 1 table with both
    // pipes, selected, at revision 0 of a new version.
    static DocumentState initial();

    // Lent from the document: reading a cell through it copies nothing.
    std::optional<EditableTableRef> selectedTable() const { return document.selectedTable(); }
    // The table presenter compares this with the version it drew last.
    std::optional<Version> selectedTableVersion() const;
    // The selected position of a sequence; none for the other cases.
    std::optional<std::int64_t> selectedTableIndex() const;

    template <class F> DocumentState updatingTable(std::optional<std::int64_t> position, F&& transform) const
    {
        return DocumentState(document.updatingTable(position, std::forward<F>(transform)));
    }
    // Only a sequence changes; a position outside its tables is ignored.
    DocumentState withSelectedTable(std::int64_t position) const;
    void selectTable(std::int64_t position) { document.selectTable(position); }
};
