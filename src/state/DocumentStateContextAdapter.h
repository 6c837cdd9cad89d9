#pragma once

#include "state/AppActionContext.h"
#include "state/DocumentState.h"

#include <memory>

// The action context of a document state. It keeps the state it speaks of alive and reads the
// table an action is for straight from it: states never change once made, so the context does
// not see later changes of the store, and nothing is copied to make it.
class DocumentStateContextAdapter final : public AppActionContext {
public:
    // The context for the table at `target` (the single table of a single-table document,
    // whatever the target; the selected table of a sequence when no target is given). None
    // when there is no such table: a document without tables, or a target that names none.
    static std::optional<DocumentStateContextAdapter> make(std::shared_ptr<const DocumentState> state,
                                                           std::optional<Locator> target = std::nullopt);
    // The same for a state of the caller's own, which the context keeps.
    static std::optional<DocumentStateContextAdapter> make(DocumentState state,
                                                           std::optional<Locator> target = std::nullopt);

    const Document& document() const override { return state_->document; }
    std::optional<Locator> tableLocator() const override { return tableLocator_; }
    // The caption of the table at the locator; for a single-table document the single
    // table's, since that is the table any caption change goes to.
    std::optional<std::string> tableCaption(Locator locator) const override;
    const EditableTableRef& table() const override { return table_; }
    TableSize tableSize() const override { return table_.tableSize(); }
    std::optional<CellSelection> selection() const override { return table_.selectedCells().first(); }
    CellData cellData(Coordinates coordinates) const override { return table_.cellData(coordinates.column, coordinates.row); }
    RowContents row(Index index) const override { return RowContents::of(table_.table(), index); }
    ColumnContents column(Index index) const override;
    ColumnHeading columnHeading(Index index) const override { return table_.heading(index); }
    Alignment alignment(Index column) const override { return table_.alignment(column); }

private:
    DocumentStateContextAdapter(std::shared_ptr<const DocumentState> state, EditableTableRef table,
                                std::optional<Locator> tableLocator)
        : state_(std::move(state)), table_(table), tableLocator_(tableLocator) {}

    std::shared_ptr<const DocumentState> state_;
    EditableTableRef table_; // lent from *state_
    std::optional<Locator> tableLocator_;
};
