#pragma once

#include "model/Table.h"

#include <string>

// The texts the copy commands put on the clipboard: cells as they show (a missing cell as
// empty), nothing for a column or row beyond the table. Each costs the cells it copies.

// The column's cells from row 1 to the last row, one per line, without the heading.
std::string columnText(const Table& table, Index column);
// The row's cells from column 1 to the last column, separated by tabs.
std::string rowText(const Table& table, Index row);
// One cell; for the heading row the column's heading (empty without one).
std::string cellText(const Table& table, const CellSelection& cell);
