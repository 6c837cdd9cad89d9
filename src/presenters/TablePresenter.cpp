#include "presenters/TablePresenter.h"

#include "presenters/TableContentComparison.h"
#include "state/DocumentState.h"

void TablePresenter::present(const DocumentState& state)
{
    TableContentViewModel next = TableContentViewModel::empty();
    std::optional<Version::Identifier> identifier;
    if (const auto table = state.selectedTable()) {
        next = TableContentViewModel::table(
            std::make_shared<const TableViewModel>(TableViewModel::of(table->table(), defaultAlignment_, shown_.tableViewModel())));
        identifier = table->tableVersion().identifier();
    }
    const TableContentChanges changes = identifier == shownIdentifier_
        ? contentChanges(shown_.tableViewModel(), next.tableViewModel())
        : TableContentChanges::wholeTable();
    shown_ = next;
    shownIdentifier_ = identifier;
    view_.display(shown_, changes);
}
