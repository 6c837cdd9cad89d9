#include "state/DocumentStateContextAdapter.h"

std::optional<DocumentStateContextAdapter> DocumentStateContextAdapter::make(std::shared_ptr<const DocumentState> state,
                                                                             std::optional<Locator> target)
{
    const Document& document = state->document;
    std::optional<std::int64_t> position;
    if (target)
        position = target->rawValue;
    const std::optional<EditableTableRef> table = document.targetTable(position);
    if (!table)
        return std::nullopt;
    std::optional<Locator> locator;
    if (const TableSequence* tables = document.tableSequence())
        locator = Locator{position.value_or(tables->selectedTableIndex())};
    return DocumentStateContextAdapter(std::move(state), *table, locator);
}

std::optional<DocumentStateContextAdapter> DocumentStateContextAdapter::make(DocumentState state,
                                                                             std::optional<Locator> target)
{
    return make(std::make_shared<const DocumentState>(std::move(state)), target);
}

std::optional<std::string> DocumentStateContextAdapter::tableCaption(Locator locator) const
{
    const Document& document = state_->document;
    if (const EditableTable* single = document.singleTable())
        return single->caption();
    if (const TableSequence* tables = document.tableSequence())
        if (const std::optional<EditableTableRef> table = tables->table(locator.rawValue))
            return table->caption();
    return std::nullopt;
}

ColumnContents DocumentStateContextAdapter::column(Index index) const
{
    const ColumnData* data = table_.columnData(index);
    return ColumnContents::filled(Column(data ? *data : ColumnData(), table_.heading(index), table_.alignment(index)));
}
