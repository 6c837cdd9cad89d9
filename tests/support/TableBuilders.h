#pragma once

#include "model/Table.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Tables for tests, built from what a test states: headings, alignments, rows of cells or of
// texts, a caption; or a size with cells at given places. Empty cells are never stored.

// One heading per column; none for a column without heading.
using Headings = std::vector<std::optional<std::string>>;
using CellRows = std::vector<std::vector<CellData>>;
using TextRows = std::vector<std::vector<std::string>>;

// Text cells; an empty text stays an empty cell.
CellRows textRows(const TextRows& rows);

// A table of as many columns as the longest of headings, alignments and rows, and a row per row.
Table makeTable(const Headings& headings, const CellRows& rows, const std::vector<Alignment>& alignments = {},
                std::optional<std::string> caption = std::nullopt);

// The same from rows of texts.
Table tableOf(const TextRows& rows, const Headings& headings = {}, const std::vector<Alignment>& alignments = {});

// A cell at its column and row (both from 1).
struct CellAt {
    std::uint64_t column;
    std::uint64_t row;
    CellData value;
};

inline bool operator==(const CellAt& a, const CellAt& b) { return a.column == b.column && a.row == b.row && a.value == b.value; }

// A table of the given size with the cells at their places.
Table tableOf(TableSize size, const std::vector<CellAt>& cells, ColumnInformation information = {});

Table captioned(Table table, std::string caption);
