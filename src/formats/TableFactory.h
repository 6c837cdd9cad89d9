#pragma once

#include "formats/CellFactory.h"
#include "formats/ImportOptions.h"
#include "model/ColumnData.h"
#include "model/NewColumn.h"
#include "model/Table.h"

#include <memory>
#include <vector>

// A column that a reader of large files has already put into storage: its heading, its
// alignment, its cells (built with ColumnDataBuilder, empty cells not stored) and its length,
// the number of rows it describes (trailing empty cells count although nothing is stored).
struct BuiltColumn {
    ColumnHeading heading;
    Alignment alignment = Alignment::unspecified;
    ColumnData data;
    std::uint64_t rowCount = 0;
};

// The one builder of the tables that readers describe column by column.
//
// The table is as wide as there are columns and as long as the longest column. Every column
// gets its heading and alignment (also none and unspecified), only non-empty cells are stored
// (null is stored), and a column without any stored cell gets no storage. Cell (1, 1) is
// selected when the options ask for it and the table is not 0 x 0. The
// metadata the caller passes (JSON's, or none) is the table's; the caption is always none.
//
// Two entries give equal tables for the same columns:
// - makeTable(std::vector<NewColumn>, ...): columns as lists of cells, for small tables;
// - makeTable(std::vector<BuiltColumn>, ...): columns already in storage, for large files,
//   without a value per cell in between.
class TableFactory {
public:
    explicit TableFactory(CellFactory cellFactory = {}) : cellFactory_(cellFactory) {}

    Table makeTable(const std::vector<NewColumn>& columns, const ImportOptions& options,
                    std::shared_ptr<const TableMetadata> metadata = nullptr) const;
    Table makeTable(std::vector<BuiltColumn> columns, const ImportOptions& options,
                    std::shared_ptr<const TableMetadata> metadata = nullptr) const;

    // The storage of one described column, as makeTable builds it.
    ColumnData columnData(const NewColumn& column) const;

private:
    CellFactory cellFactory_;
};
