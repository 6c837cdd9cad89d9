#pragma once

#include "model/ColumnData.h"
#include "model/ColumnMetadata.h"
#include "presenters/AlignmentViewModel.h"

#include <cstddef>
#include <string>

// What the grid shows of one column: its identifier ("1", "2", ...), its heading text (empty
// without a heading), its alignment and its 1-based index.
struct ColumnViewModel {
    // At most this much of a heading is shown: a heading may be a file's whole first line,
    // megabytes long, and is copied into each new view model of its column.
    static constexpr std::size_t shownTitleBytes = 8192;

    // The heading's start, at most shownTitleBytes, cut between two characters; the table keeps
    // the whole heading.
    std::string title;
    AlignmentViewModel alignment = AlignmentViewModel::left;
    Index index;

    // A column of the table. Numbers align right and booleans left, whatever the column's own
    // alignment; texts take the column's alignment. The kind is that of the first value that is
    // neither empty nor null, so finding it costs as many stored cells as lie before it.
    static ColumnViewModel of(Index index, const ColumnData& cells, const ColumnMetadata& metadata,
                              AlignmentViewModel defaultAlignment);
    // A temporary column beyond the table's last one.
    static ColumnViewModel beyondTable(Index index, AlignmentViewModel defaultAlignment);

    // The column's number as text; made when asked, a million columns holding no text for it.
    std::string identifier() const { return std::to_string(index.value); }

    friend bool operator==(const ColumnViewModel&, const ColumnViewModel&) = default;
};
