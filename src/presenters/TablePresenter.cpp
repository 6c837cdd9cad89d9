#include "presenters/TablePresenter.h"

#include "presenters/TableContentComparison.h"
#include "state/DocumentState.h"

void TablePresenter::present(const DocumentState& state)
{
    TableContentViewModel next = TableContentViewModel::empty();
    if (const auto table = state.selectedTable())
        next = TableContentViewModel::table(
            std::make_shared<const TableViewModel>(TableViewModel::of(table->table(), defaultAlignment_, shown_.tableViewModel())));
    const TableContentChanges changes = contentChanges(shown_.tableViewModel(), next.tableViewModel());
    shown_ = next;
    view_.display(shown_, changes);
}
