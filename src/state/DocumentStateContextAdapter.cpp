#include "state/DocumentStateContextAdapter.h"

std::optional<DocumentStateContextAdapter> DocumentStateContextAdapter::make(const DocumentState& state,
                                                                             std::optional<Locator> target)
{
    const Document& document = state.document;
    std::optional<std::int64_t> position;
    if (target)
        position = target->rawValue;
    std::optional<EditableTable> table = document.targetTable(position);
    if (!table)
        return std::nullopt;
    std::optional<Locator> locator;
    if (const TableSequence* tables = document.tableSequence())
        locator = Locator{position.value_or(tables->selectedTableIndex())};
    return DocumentStateContextAdapter(document, std::move(*table), locator);
}

std::optional<std::string> DocumentStateContextAdapter::tableCaption(Locator locator) const
{
    if (const EditableTable* single = document_.singleTable())
        return single->caption();
    if (const TableSequence* tables = document_.tableSequence())
        if (std::optional<EditableTable> table = tables->table(locator.rawValue))
            return table->caption();
    return std::nullopt;
}

ColumnContents DocumentStateContextAdapter::column(Index index) const
{
    const ColumnData* data = table_.columnData(index);
    return ColumnContents::filled(Column(data ? *data : ColumnData(), table_.heading(index), table_.alignment(index)));
}
