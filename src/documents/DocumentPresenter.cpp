#include "documents/DocumentPresenter.h"

TableTitles TableTitles::of(const DocumentState& state)
{
    const TableSequence* sequence = state.document.tableSequence();
    if (!sequence)
        return {};
    std::vector<std::string> titles;
    std::int64_t counter = 0;
    for (const auto& table : sequence->tables()) {
        ++counter;
        const std::optional<std::string>& caption = table.caption();
        titles.push_back(caption ? *caption : "Table " + std::to_string(counter));
    }
    return {std::move(titles), sequence->selectedTableIndex()};
}

void DocumentPresenter::receiveState(const DocumentState& state)
{
    const TableTitles titles = TableTitles::of(state);
    view_->display(titles.titles, titles.selectedTableIndex);
}
