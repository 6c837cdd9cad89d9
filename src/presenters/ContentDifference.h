#pragma once

#include "model/Table.h"

#include <vector>

// What changed between two tables, in the terms the grid redraws: rows inserted or removed,
// headings and cells changed. Columns added or removed are not described further: the grid
// reloads everything then.
struct ContentDifference {
    struct RowChange {
        enum class Kind { inserted, removed };
        Kind kind;
        Index at;             // the first row inserted (in the table after) or removed (in the table before)
        std::uint64_t count;  // how many rows
        friend bool operator==(const RowChange&, const RowChange&) = default;
    };

    bool columnsChanged = false;
    // In the order they apply, each in the row numbers left by the ones before it.
    std::vector<RowChange> rowChanges;
    // Column indexes of the table after, ascending.
    std::vector<Index> changedHeadings;
    // Coordinates of the table after, by column and then by row.
    std::vector<Coordinates> changedCells;
};

// The difference of two tables. Columns whose storage the two tables share are not read.
ContentDifference contentDifference(const Table& before, const Table& after);
