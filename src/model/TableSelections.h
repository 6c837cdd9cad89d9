#pragma once

#include "model/CellSelection.h"
#include "model/Padding.h"

#include <unordered_set>

// A rectangular selection: its first (top-left) cell and how far it reaches beyond it.
struct Selection {
    struct Dimensions {
        std::uint64_t width = 0;
        std::uint64_t height = 0;
        static Dimensions between(const CellSelection& from, const CellSelection& to);
        friend bool operator==(const Dimensions&, const Dimensions&) = default;
    };

    CellSelection cellSelection;
    Dimensions dimensions;

    explicit Selection(CellSelection cell) : cellSelection(cell) {}
    Selection(CellSelection cell, Dimensions dimensions) : cellSelection(cell), dimensions(dimensions) {}

    bool isHeadingSelected() const { return cellSelection.rowSelection.isHeading(); }
    std::optional<Index> originRow() const { return cellSelection.row(); }
    CellSelection lastCell() const
    {
        return CellSelection(cellSelection.columnSelection + dimensions.width,
                             cellSelection.rowSelection.advanced(std::int64_t(dimensions.height)));
    }
    Index lastColumn() const { return cellSelection.columnSelection + dimensions.width; }
    std::optional<Index> lastRow() const { return lastCell().row(); }

    friend bool operator==(const Selection&, const Selection&) = default;
};

// The set of selected cells of a table.
class TableSelections {
public:
    TableSelections() = default;
    explicit TableSelections(CellSelection cell) { cells_.insert(cell); }
    static TableSelections firstCell() { return TableSelections(CellSelection::first()); }

    const std::unordered_set<CellSelection>& selectedCells() const { return cells_; }
    bool isEmpty() const { return cells_.empty(); }
    std::size_t count() const { return cells_.size(); }
    bool contains(const CellSelection& cell) const { return cells_.contains(cell); }
    void insert(const CellSelection& cell) { cells_.insert(cell); }
    void removeAll() { cells_.clear(); }

    std::optional<CellSelection> first() const;
    std::optional<CellSelection> last() const;
    // The rectangle from the first to the last selected cell; none when nothing is selected.
    std::optional<Selection> selection() const;

    void adjustForInsertedColumn(Index at);
    void adjustForRemovedColumn(Index at);
    void adjustForInsertedRow(Index at);
    void adjustForRemovedRow(Index at);
    void adjustForCutout(const Area& area);
    void adjustForPadding(const Padding& padding);

    friend bool operator==(const TableSelections&, const TableSelections&) = default;

    // "(empty)" or the selected cells' forms joined by ","
    std::string text() const;

private:
    template <class F> void remap(F&& f);
    std::unordered_set<CellSelection> cells_;
};
