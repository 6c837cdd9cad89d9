#pragma once

#include "state/AppActionContext.h"
#include "state/DocumentState.h"

// The action context of a document state: a copy of the document and of the table an action
// is for, so it does not see later changes of the state.
class DocumentStateContextAdapter final : public AppActionContext {
public:
    // The context for the table at `target` (the single table of a single-table document,
    // whatever the target; the selected table of a sequence when no target is given). None
    // when there is no such table: a document without tables, or a target that names none.
    static std::optional<DocumentStateContextAdapter> make(const DocumentState& state,
                                                           std::optional<Locator> target = std::nullopt);

    const Document& document() const override { return document_; }
    std::optional<Locator> tableLocator() const override { return tableLocator_; }
    // The caption of the table at the locator; for a single-table document the single
    // table's, since that is the table any caption change goes to.
    std::optional<std::string> tableCaption(Locator locator) const override;
    const EditableTable& table() const override { return table_; }
    TableSize tableSize() const override { return table_.tableSize(); }
    std::optional<CellSelection> selection() const override { return table_.selectedCells().first(); }
    CellData cellData(Coordinates coordinates) const override { return table_.cellData(coordinates.column, coordinates.row); }
    RowContents row(Index index) const override { return RowContents::filled(table_.row(index)); }
    ColumnContents column(Index index) const override;
    ColumnHeading columnHeading(Index index) const override { return table_.heading(index); }
    Alignment alignment(Index column) const override { return table_.alignment(column); }

private:
    DocumentStateContextAdapter(Document document, EditableTable table, std::optional<Locator> tableLocator)
        : document_(std::move(document)), table_(std::move(table)), tableLocator_(tableLocator) {}

    Document document_;
    EditableTable table_;
    std::optional<Locator> tableLocator_;
};
