#include "interaction/RequestedSelection.h"

#include <algorithm>

namespace {

// The position clamped to 1 ... count (count > 0).
Index clamped(std::optional<std::int64_t> position, std::uint64_t count)
{
    const std::int64_t asked = std::max<std::int64_t>(position.value_or(1), 1);
    return Index(std::min(static_cast<std::uint64_t>(asked), count));
}

} // namespace

std::optional<StoreAction> requestedSelectionAction(const DocumentState& state, const RequestedSelection& request)
{
    if (!request.column && !request.row) {
        if (!request.tableIndex)
            return std::nullopt;
        return StoreAction(DocumentAction::SelectTable{Locator{*request.tableIndex}});
    }
    const std::int64_t position = request.tableIndex.value_or(0);
    const std::optional<EditableTableRef> table = state.document.targetTable(position);
    if (!table || table->tableSize().columns.value == 0)
        return std::nullopt;
    const TableSize& size = table->tableSize();
    const Index column = clamped(request.column, size.columns.value);
    const CellSelection cell = size.rows.value == 0 ? CellSelection(column, RowSelection::heading())
                                                    : CellSelection(column, clamped(request.row, size.rows.value));
    return StoreAction(TableTargetingAction{SelectionAction::selectCell(cell), Locator{position}});
}

void applyRequestedSelection(DocumentStore& store, const RequestedSelection& request)
{
    if (!store.state())
        return;
    if (const auto action = requestedSelectionAction(*store.state(), request))
        store.dispatch(*action);
}
