#include "presenters/ColumnViewModel.h"

namespace {

// The kind of the first value of the column that is neither empty nor null. The search widens
// its window of rows step by step, so a column whose first row holds a value costs one look-up.
std::optional<CellData::Kind> firstContentKind(const ColumnData& cells)
{
    const std::optional<Index> last = cells.lastStoredRow();
    std::optional<CellData::Kind> found;
    std::uint64_t first = 1;
    std::uint64_t window = 16;
    while (!found && last && first <= last->value) {
        const std::uint64_t end = std::min(last->value, first + window - 1);
        cells.forEachInRange(Index(first), Index(end), [&](Index, CellRef cell) {
            if (!found && cell.kind() != CellData::Kind::empty && cell.kind() != CellData::Kind::null)
                found = cell.kind();
        });
        first = end + 1;
        window *= 4;
    }
    return found;
}

AlignmentViewModel alignmentOf(const ColumnData& cells, Alignment alignment, AlignmentViewModel defaultAlignment)
{
    const std::optional<CellData::Kind> kind = firstContentKind(cells);
    if (!kind)
        return AlignmentViewModel::left;
    switch (*kind) {
    case CellData::Kind::integer:
    case CellData::Kind::real:
        return AlignmentViewModel::right;
    case CellData::Kind::boolean:
        return AlignmentViewModel::left;
    default:
        return alignmentViewModel(alignment, defaultAlignment);
    }
}

// As much of the heading as a grid shows, cut between two characters.
std::string shownTitle(const std::string& heading)
{
    if (heading.size() <= ColumnViewModel::shownTitleBytes)
        return heading;
    std::size_t end = ColumnViewModel::shownTitleBytes;
    while (end > 0 && (static_cast<unsigned char>(heading[end]) & 0xC0) == 0x80)
        --end;
    return heading.substr(0, end);
}

} // namespace

ColumnViewModel ColumnViewModel::of(Index index, const ColumnData& cells, const ColumnMetadata& metadata,
                                    AlignmentViewModel defaultAlignment)
{
    return {shownTitle(metadata.heading.string()), alignmentOf(cells, metadata.alignment, defaultAlignment), index};
}

ColumnViewModel ColumnViewModel::beyondTable(Index index, AlignmentViewModel defaultAlignment)
{
    return {std::string(), defaultAlignment, index};
}
