#include "model/MarkdownPart.h"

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
