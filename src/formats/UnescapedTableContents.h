#pragma once

#include "model/Table.h"

// A table's headings and cells as stored, for formats that need no escaping. Views the table:
// it must outlive the view.
class UnescapedTableContents {
public:
    explicit UnescapedTableContents(const Table& table) : table_(table) {}

    // The heading text; empty for a column without heading.
    std::string headingText(Index column) const { return table_.heading(column).string(); }
    // The stored value; empty where nothing is stored.
    CellData cellText(Coordinates at) const { return table_.cellData(at.column, at.row); }

private:
    const Table& table_;
};
