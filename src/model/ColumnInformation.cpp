#include "model/ColumnInformation.h"

#include <cassert>
#include <unordered_set>

const std::map<Index, ColumnMetadata>& ColumnInformation::noEntries()
{
    static const std::map<Index, ColumnMetadata> none;
    return none;
}

std::map<Index, ColumnMetadata>& ColumnInformation::entriesForWriting()
{
    if (!columnMetadata_ || columnMetadata_.use_count() > 1)
        columnMetadata_ = std::make_shared<std::map<Index, ColumnMetadata>>(columnMetadata());
    return *columnMetadata_;
}

ColumnMetadata ColumnInformation::metadata(Index column) const
{
    const auto& entries = columnMetadata();
    auto it = entries.find(column);
    return it == entries.end() ? ColumnMetadata{} : it->second;
}

Alignment ColumnInformation::alignment(Index column) const
{
    const auto& entries = columnMetadata();
    auto it = entries.find(column);
    return it == entries.end() ? ColumnMetadata{}.alignment : it->second.alignment;
}

bool ColumnInformation::hasHeadings() const
{
    for (const auto& [column, metadata] : columnMetadata())
        if (metadata.hasHeading())
            return true;
    return false;
}

void ColumnInformation::setColumn(const std::optional<Column>& column, Index at)
{
    entriesForWriting()[at] = column ? column->metadata() : ColumnMetadata{};
}

void ColumnInformation::shiftColumns(Index from, std::uint64_t count)
{
    if (count == 0 || columnMetadata().lower_bound(from) == columnMetadata().end())
        return;
    auto& entries = entriesForWriting();
    // Keys stay ordered, so moving from the largest key down never overwrites an unmoved entry.
    auto first = entries.lower_bound(from);
    std::map<Index, ColumnMetadata> moved;
    for (auto it = first; it != entries.end(); ++it)
        moved.emplace_hint(moved.end(), it->first + count, std::move(it->second));
    entries.erase(first, entries.end());
    entries.merge(moved);
}

void ColumnInformation::removeColumn(Index at)
{
    if (columnMetadata().lower_bound(at) == columnMetadata().end())
        return;
    auto& entries = entriesForWriting();
    entries.erase(at);
    auto first = entries.upper_bound(at);
    std::map<Index, ColumnMetadata> moved;
    for (auto it = first; it != entries.end(); ++it)
        moved.emplace_hint(moved.end(), Index(it->first.value - 1), std::move(it->second));
    entries.erase(first, entries.end());
    entries.merge(moved);
}

void ColumnInformation::cutout(const Area& area)
{
    assert(area.end.column >= area.origin.column);
    const auto& entries = columnMetadata();
    std::map<Index, ColumnMetadata> kept;
    std::uint64_t shift = area.origin.column.value - 1;
    for (auto it = entries.lower_bound(area.origin.column); it != entries.end() && it->first <= area.end.column; ++it)
        kept.emplace_hint(kept.end(), Index(it->first.value - shift), it->second);
    *this = ColumnInformation(std::move(kept));
}

std::string ColumnInformation::defaultHeading() const
{
    std::unordered_set<std::string> used;
    for (const auto& [column, metadata] : columnMetadata())
        used.insert(metadata.heading.string());
    for (std::uint64_t n = 1;; ++n) {
        std::string candidate = "Heading " + std::to_string(n);
        if (!used.contains(candidate))
            return candidate;
    }
}

bool operator==(const ColumnInformation& a, const ColumnInformation& b)
{
    if (a.sharesEntriesWith(b))
        return true;
    auto headings = [](const ColumnInformation& info) {
        std::map<Index, std::string> result;
        for (const auto& [column, metadata] : info.columnMetadata())
            if (metadata.heading.isText())
                result.emplace(column, metadata.heading.string());
        return result;
    };
    auto alignments = [](const ColumnInformation& info) {
        std::map<Index, Alignment> result;
        for (const auto& [column, metadata] : info.columnMetadata())
            if (metadata.alignment != Alignment::unspecified)
                result.emplace(column, metadata.alignment);
        return result;
    };
    return headings(a) == headings(b) && alignments(a) == alignments(b);
}

std::string ColumnInformation::debugDescription() const
{
    if (columnMetadata().empty())
        return "(empty)";
    std::string lines;
    for (const auto& [column, metadata] : columnMetadata()) {
        if (!lines.empty())
            lines += "\n";
        lines += column.text() + ": " + metadata.heading.debugText() + ", " + debugText(metadata.alignment);
    }
    return "ColumnInformation(" + lines + ")";
}
