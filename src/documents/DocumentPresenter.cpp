#include "documents/DocumentPresenter.h"

namespace {

std::string titleOf(const MarkdownTable& table, std::size_t position)
{
    const std::optional<std::string>& caption = table.caption();
    return caption ? *caption : "Table " + std::to_string(position + 1);
}

} // namespace

TableTitles TableTitles::of(const DocumentState& state)
{
    const TableSequence* sequence = state.document.tableSequence();
    if (!sequence)
        return {};
    std::vector<std::string> titles;
    titles.reserve(sequence->tableCount());
    for (const MarkdownPart& part : sequence->contents().parts())
        if (part.isTable())
            titles.push_back(titleOf(part.table(), titles.size()));
    return {std::move(titles), sequence->selectedTableIndex()};
}

void DocumentPresenter::receiveState(const DocumentState& state)
{
    const bool first = !shown_;
    const bool titlesChanged = followTitles(state);
    const std::int64_t selected = state.selectedTableIndex().value_or(0);
    // Without titles the index means nothing.
    const bool selectionChanged = shown_->titles && shown_->selectedTableIndex != selected;
    shown_->selectedTableIndex = shown_->titles ? selected : 0;
    if (first || titlesChanged)
        view_->display(shown_->titles, shown_->selectedTableIndex);
    else if (selectionChanged)
        view_->displaySelectedTable(shown_->titles, shown_->selectedTableIndex);
}

bool DocumentPresenter::followTitles(const DocumentState& state)
{
    const TableSequence* sequence = state.document.tableSequence();
    if (!sequence || !shown_ || !shown_->titles || shown_->titles->size() != sequence->tableCount()
        || titledParts_.size() != sequence->contents().parts().size()) {
        const bool hadTitles = shown_ && shown_->titles;
        const std::int64_t selected = shown_ ? shown_->selectedTableIndex : 0;
        shown_ = TableTitles::of(state);
        shown_->selectedTableIndex = selected;
        titledParts_ = sequence ? sequence->contents().parts() : MarkdownParts();
        return hadTitles || shown_->titles;
    }
    // Only the chunks of parts the state does not share with the titled ones can hold a
    // changed table.
    const MarkdownContents& contents = sequence->contents();
    const MarkdownParts& parts = contents.parts();
    bool changed = false;
    parts.forEachChunkNotSharedWith(titledParts_, [&](std::size_t first, std::size_t end) {
        std::size_t position = contents.tablesBefore(first);
        for (std::size_t place = first; place < end; ++place) {
            const MarkdownPart& part = parts[place];
            if (!part.isTable())
                continue;
            if (!part.sharesTableWith(titledParts_[place])) {
                std::string title = titleOf(part.table(), position);
                std::string& shownTitle = (*shown_->titles)[position];
                if (title != shownTitle) {
                    shownTitle = std::move(title);
                    changed = true;
                }
            }
            ++position;
        }
    });
    titledParts_ = parts;
    return changed;
}
