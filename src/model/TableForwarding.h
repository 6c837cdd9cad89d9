#pragma once

#include "model/TableLenses.h"

// Gives a table wrapper the whole table interface: reads go to the wrapped Table, mutations go
// through the wrapper's applyMutation (so a versioned wrapper can count them).
// Derived provides: const Table& table() const; void applyMutation(F&&); Table& tableForSideAspects().
template <class Derived>
class TableForwarding {
public:
    // Reading
    const TableSize& tableSize() const { return t().tableSize(); }
    const TableData& tableData() const { return t().tableData(); }
    const ColumnInformation& columnInformation() const { return t().columnInformation(); }
    std::vector<Alignment> alignments() const { return t().alignments(); }
    Alignment alignment(Index column) const { return t().alignment(column); }
    bool hasHeadings() const { return t().hasHeadings(); }
    ColumnHeading heading(Index column) const { return t().heading(column); }
    CellData cellData(Index column, Index row) const { return t().cellData(column, row); }
    const ColumnData* columnData(Index column) const { return t().columnData(column); }
    ColumnLens columns() const { return t().columns(); }
    RowLens rows() const { return t().rows(); }
    Row row(Index row) const { return t().row(row); }
    Area contentArea() const { return t().contentArea(); }
    std::string debugText() const { return t().debugText(); }

    // Caption, metadata and selection: not mutations, so never counted.
    const std::optional<std::string>& caption() const { return t().caption(); }
    void setCaption(std::optional<std::string> caption) { side().setCaption(std::move(caption)); }
    const std::shared_ptr<const TableMetadata>& metadata() const { return t().metadata(); }
    void setMetadata(std::shared_ptr<const TableMetadata> metadata) { side().setMetadata(std::move(metadata)); }
    const TableSelections& selectedCells() const { return t().selectedCells(); }
    void setSelectedCells(TableSelections cells) { side().setSelectedCells(std::move(cells)); }
    std::optional<Selection> selection() const { return t().selection(); }
    Cell cell(Index column, Index row) const { return t().cell(column, row); }
    void deselectAll() { side().deselectAll(); }
    void select(const CellSelection& cell) { side().select(cell); }

    // The mutations
    void changeCell(const NewCell& cell) { mutate([&](auto& x) { x.changeCell(cell); }); }
    void appendRow(const RowContents& contents) { mutate([&](auto& x) { x.appendRow(contents); }); }
    void removeRow(Index row) { mutate([&](auto& x) { x.removeRow(row); }); }
    void insertRowAfter(Index row, const RowContents& contents) { insertRowBefore(row.next(), contents); }
    void insertRowBefore(Index row, const RowContents& contents) { mutate([&](auto& x) { x.insertRowBefore(row, contents); }); }
    void changeRow(Index row, const RowContents& contents) { mutate([&](auto& x) { x.changeRow(row, contents); }); }
    void appendColumn(const ColumnContents& contents) { mutate([&](auto& x) { x.appendColumn(contents); }); }
    void removeColumn(Index column) { mutate([&](auto& x) { x.removeColumn(column); }); }
    void insertColumnAfter(Index column, const ColumnContents& contents) { insertColumnBefore(column.next(), contents); }
    void insertColumnBefore(Index column, const ColumnContents& contents) { mutate([&](auto& x) { x.insertColumnBefore(column, contents); }); }
    void changeColumn(Index column, const ColumnContents& contents) { mutate([&](auto& x) { x.changeColumn(column, contents); }); }
    void cutout(const Area& area) { mutate([&](auto& x) { x.cutout(area); }); }
    void pad(const Padding& padding) { mutate([&](auto& x) { x.pad(padding); }); }
    void resize(const TableSize& size) { mutate([&](auto& x) { x.resize(size); }); }
    void insertTableContents(const Table& source, Coordinates at, const std::optional<Row>& headings)
    {
        mutate([&](auto& x) { x.insertTableContents(source, at, headings); });
    }
    void renameColumn(Index column, ColumnHeading heading) { mutate([&](auto& x) { x.renameColumn(column, heading); }); }
    void alignColumn(Index column, Alignment alignment) { mutate([&](auto& x) { x.alignColumn(column, alignment); }); }

private:
    const Table& t() const { return static_cast<const Derived*>(this)->table(); }
    Table& side() { return static_cast<Derived*>(this)->tableForSideAspects(); }
    template <class F> void mutate(F&& f) { static_cast<Derived*>(this)->applyMutation(std::forward<F>(f)); }
};
