#include "model/MarkdownContents.h"

#include <algorithm>

MarkdownContents::MarkdownContents(std::vector<MarkdownPart> parts)
{
    std::vector<std::size_t> tableParts;
    for (std::size_t place = 0; place < parts.size(); ++place)
        if (parts[place].isTable())
            tableParts.push_back(place);
    parts_ = MarkdownParts(std::move(parts));
    tableParts_ = std::make_shared<const std::vector<std::size_t>>(std::move(tableParts));
}

std::vector<MarkdownTable> MarkdownContents::tables() const
{
    std::vector<MarkdownTable> result;
    for (const MarkdownPart& part : parts_)
        if (part.isTable())
            result.push_back(part.table());
    return result;
}

std::size_t MarkdownContents::tableCount() const { return tableParts_ ? tableParts_->size() : 0; }

std::size_t MarkdownContents::tablesBefore(std::size_t place) const
{
    if (!tableParts_)
        return 0;
    return std::size_t(std::lower_bound(tableParts_->begin(), tableParts_->end(), place) - tableParts_->begin());
}

void MarkdownContents::selectTable(std::int64_t index)
{
    if (index >= 0 && std::size_t(index) < tableCount())
        selectedTableIndex_ = index;
}

MarkdownTable* MarkdownContents::table(std::int64_t index)
{
    if (index < 0 || std::size_t(index) >= tableCount())
        return nullptr;
    return &parts_.partToChange((*tableParts_)[std::size_t(index)]).table();
}

const MarkdownTable* MarkdownContents::table(std::int64_t index) const
{
    if (index < 0 || std::size_t(index) >= tableCount())
        return nullptr;
    return &parts_[(*tableParts_)[std::size_t(index)]].table();
}

void MarkdownContents::replaceTable(std::int64_t index, MarkdownTable table)
{
    if (index >= 0 && std::size_t(index) < tableCount())
        parts_.partToChange((*tableParts_)[std::size_t(index)]) = MarkdownPart(std::move(table));
}
