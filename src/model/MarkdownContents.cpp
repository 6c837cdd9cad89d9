#include "model/MarkdownContents.h"

std::vector<MarkdownTable> MarkdownContents::tables() const
{
    std::vector<MarkdownTable> result;
    for (const MarkdownPart& part : parts_)
        if (part.isTable())
            result.push_back(part.table());
    return result;
}

std::size_t MarkdownContents::tableCount() const
{
    std::size_t count = 0;
    for (const MarkdownPart& part : parts_)
        count += part.isTable() ? 1 : 0;
    return count;
}

void MarkdownContents::selectTable(std::int64_t index)
{
    if (index >= 0 && std::size_t(index) < tableCount())
        selectedTableIndex_ = index;
}

MarkdownTable* MarkdownContents::table(std::int64_t index)
{
    if (index < 0)
        return nullptr;
    std::int64_t count = 0;
    for (MarkdownPart& part : parts_) {
        if (!part.isTable())
            continue;
        if (count == index)
            return &part.table();
        ++count;
    }
    return nullptr;
}

const MarkdownTable* MarkdownContents::table(std::int64_t index) const
{
    return const_cast<MarkdownContents*>(this)->table(index);
}

void MarkdownContents::replaceTable(std::int64_t index, MarkdownTable table)
{
    if (MarkdownTable* existing = this->table(index))
        *existing = std::move(table);
}
