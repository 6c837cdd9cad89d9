#include "model/ColumnInformation.h"

#include <cassert>
#include <unordered_set>

ColumnMetadata ColumnInformation::metadata(Index column) const
{
    auto it = columnMetadata_.find(column);
    return it == columnMetadata_.end() ? ColumnMetadata{} : it->second;
}

bool ColumnInformation::hasHeadings() const
{
    for (const auto& [column, metadata] : columnMetadata_)
        if (metadata.hasHeading())
            return true;
    return false;
}

void ColumnInformation::setColumn(const std::optional<Column>& column, Index at)
{
    columnMetadata_[at] = column ? column->metadata() : ColumnMetadata{};
}

void ColumnInformation::shiftColumns(Index from, std::uint64_t count)
{
    if (count == 0)
        return;
    // Keys stay ordered, so moving from the largest key down never overwrites an unmoved entry.
    auto first = columnMetadata_.lower_bound(from);
    std::map<Index, ColumnMetadata> moved;
    for (auto it = first; it != columnMetadata_.end(); ++it)
        moved.emplace_hint(moved.end(), it->first + count, std::move(it->second));
    columnMetadata_.erase(first, columnMetadata_.end());
    columnMetadata_.merge(moved);
}

void ColumnInformation::removeColumn(Index at)
{
    columnMetadata_.erase(at);
    auto first = columnMetadata_.upper_bound(at);
    std::map<Index, ColumnMetadata> moved;
    for (auto it = first; it != columnMetadata_.end(); ++it)
        moved.emplace_hint(moved.end(), Index(it->first.value - 1), std::move(it->second));
    columnMetadata_.erase(first, columnMetadata_.end());
    columnMetadata_.merge(moved);
}

void ColumnInformation::cutout(const Area& area)
{
    assert(area.end.column >= area.origin.column);
    std::map<Index, ColumnMetadata> kept;
    std::uint64_t shift = area.origin.column.value - 1;
    for (auto it = columnMetadata_.lower_bound(area.origin.column);
         it != columnMetadata_.end() && it->first <= area.end.column; ++it)
        kept.emplace_hint(kept.end(), Index(it->first.value - shift), std::move(it->second));
    columnMetadata_ = std::move(kept);
}

std::string ColumnInformation::defaultHeading() const
{
    std::unordered_set<std::string> used;
    for (const auto& [column, metadata] : columnMetadata_)
        used.insert(metadata.heading.string());
    for (std::uint64_t n = 1;; ++n) {
        std::string candidate = "Heading " + std::to_string(n);
        if (!used.contains(candidate))
            return candidate;
    }
}

bool operator==(const ColumnInformation& a, const ColumnInformation& b)
{
    auto headings = [](const ColumnInformation& info) {
        std::map<Index, std::string> result;
        for (const auto& [column, metadata] : info.columnMetadata_)
            if (metadata.heading.isText())
                result.emplace(column, metadata.heading.string());
        return result;
    };
    auto alignments = [](const ColumnInformation& info) {
        std::map<Index, Alignment> result;
        for (const auto& [column, metadata] : info.columnMetadata_)
            if (metadata.alignment != Alignment::unspecified)
                result.emplace(column, metadata.alignment);
        return result;
    };
    return headings(a) == headings(b) && alignments(a) == alignments(b);
}

std::string ColumnInformation::debugDescription() const
{
    if (columnMetadata_.empty())
        return "(empty)";
    std::string lines;
    for (const auto& [column, metadata] : columnMetadata_) {
        if (!lines.empty())
            lines += "\n";
        lines += column.text() + ": " + metadata.heading.debugText() + ", " + debugText(metadata.alignment);
    }
    return "ColumnInformation(" + lines + ")";
}
