#pragma once

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// What the grid must redraw for a new view model, in the order found. Every position is a
// 0-based grid position (a table index minus 1); row ranges are half-open. Applied in order,
// the row insertions and removals take the grid from the old view model's visible row count
// to the new one's, and every cell and heading position names a cell of the new view model.
// Columns are not listed: while the table keeps its columns, the grid adds or drops trailing
// temporary columns to match the new visible column count; any other column change reloads.
// The cells that inserted or removed rows bring or take away are not listed one by one either
// (the row change shows them): the columns that hold any of them are, once each, as they may
// now need another width.
struct TableContentChanges {
    struct AddRows {
        std::int64_t lower;
        std::int64_t upper;
        friend bool operator==(const AddRows&, const AddRows&) = default;
    };
    struct RemoveRows {
        std::int64_t lower;
        std::int64_t upper;
        friend bool operator==(const RemoveRows&, const RemoveRows&) = default;
    };
    struct Content {
        std::int64_t row;
        std::int64_t column;
        friend bool operator==(const Content&, const Content&) = default;
    };
    struct Heading {
        std::int64_t column;
        friend bool operator==(const Heading&, const Heading&) = default;
    };
    // A column with cells in the rows inserted or removed: rows `lower` ..< `upper`, positions
    // in the new view model for inserted rows, in the old one for removed rows (whose cells
    // only the old one holds).
    struct ColumnCells {
        std::int64_t column;
        std::int64_t lower = 0;
        std::int64_t upper = 0;
        bool removed = false;
        friend bool operator==(const ColumnCells&, const ColumnCells&) = default;
    };
    struct WholeTable {
        friend bool operator==(const WholeTable&, const WholeTable&) = default;
    };
    using Change = std::variant<AddRows, RemoveRows, Content, Heading, ColumnCells, WholeTable>;

    std::vector<Change> changes;

    static TableContentChanges wholeTable() { return {{WholeTable{}}}; }
    bool isWholeTable() const { return changes.size() == 1 && std::holds_alternative<WholeTable>(changes.front()); }

    friend bool operator==(const TableContentChanges&, const TableContentChanges&) = default;

    // "addRows(3..<5)", "content(row: 2, column: 1)", "heading(column: 0)", "columnCells(column: 1)"
    // (its rows are those of the row change it follows), "wholeTable"
    static std::string text(const Change& change);
    // The changes' texts in square brackets, separated by ", ".
    std::string text() const;
};
