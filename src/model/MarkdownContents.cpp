#include "model/MarkdownContents.h"

MarkdownTable& MarkdownPart::table()
{
    SharedTable& table = std::get<SharedTable>(value_);
    if (table.use_count() > 1)
        table = std::make_shared<MarkdownTable>(*table);
    return *table;
}

bool MarkdownPart::sharesTableWith(const MarkdownPart& other) const
{
    const SharedTable* mine = std::get_if<SharedTable>(&value_);
    const SharedTable* theirs = std::get_if<SharedTable>(&other.value_);
    return mine && theirs && *mine == *theirs;
}

MarkdownContents::MarkdownContents(std::vector<MarkdownPart> parts) : parts_(std::move(parts))
{
    std::vector<std::size_t> tableParts;
    for (std::size_t place = 0; place < parts_.size(); ++place)
        if (parts_[place].isTable())
            tableParts.push_back(place);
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

void MarkdownContents::selectTable(std::int64_t index)
{
    if (index >= 0 && std::size_t(index) < tableCount())
        selectedTableIndex_ = index;
}

MarkdownTable* MarkdownContents::table(std::int64_t index)
{
    if (index < 0 || std::size_t(index) >= tableCount())
        return nullptr;
    return &parts_[(*tableParts_)[std::size_t(index)]].table();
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
        parts_[(*tableParts_)[std::size_t(index)]] = MarkdownPart(std::move(table));
}
