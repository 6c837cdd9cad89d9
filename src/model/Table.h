#pragma once

#include "model/Cell.h"
#include "model/ColumnInformation.h"
#include "model/MarkdownTableVariant.h"
#include "model/RowOrigins.h"
#include "model/TableData.h"
#include "model/TableMetadata.h"
#include "model/TableSelections.h"
#include "model/TableSize.h"

#include <memory>
#include <optional>
#include <vector>

class ColumnLens;
class RowLens;

// The plain table value: sparse cells, a size, per-column heading and alignment, the selected
// cells, an optional caption and optional format metadata. Copies share their cell storage.
//
// Every reader and writer of tables reads through this interface; the wrappers
// (VersionableTable, MarkdownTable) hand out their Table through table().
class Table {
public:
    Table() : size_(TableSize::single()) {}
    Table(TableSize size, const std::unordered_map<Coordinates, CellData>& cells, ColumnInformation columnInformation = {},
          std::optional<std::string> caption = std::nullopt, TableSelections selectedCells = {},
          std::shared_ptr<const TableMetadata> metadata = nullptr);
    Table(TableSize size, TableData data, ColumnInformation columnInformation = {});

    const Table& table() const { return *this; }

    // Reading
    const TableSize& tableSize() const { return size_; }
    const TableData& tableData() const { return data_; }
    const ColumnInformation& columnInformation() const { return info_; }
    std::vector<Alignment> alignments() const;
    Alignment alignment(Index column) const { return info_.alignment(column); }
    bool hasHeadings() const { return info_.hasHeadings(); }
    ColumnHeading heading(Index column) const { return info_.heading(column); }
    CellData cellData(Index column, Index row) const { return data_.cellData(column, row); }
    std::optional<CellRef> storedCell(Index column, Index row) const { return data_.storedCell(column, row); }
    const ColumnData* columnData(Index column) const { return data_.column(column); }
    ColumnLens columns() const;
    RowLens rows() const;
    Row row(Index row) const { return Row(data_.cells(row)); }
    Area contentArea() const;
    MarkdownTableVariant markdownVariant() const { return MarkdownTableVariant::unspecified(); }

    // Caption, metadata and selection
    const std::optional<std::string>& caption() const { return caption_; }
    void setCaption(std::optional<std::string> caption) { caption_ = std::move(caption); }
    const std::shared_ptr<const TableMetadata>& metadata() const { return metadata_; }
    void setMetadata(std::shared_ptr<const TableMetadata> metadata) { metadata_ = std::move(metadata); }
    const TableSelections& selectedCells() const { return selected_; }
    void setSelectedCells(TableSelections cells) { selected_ = std::move(cells); }
    std::optional<Selection> selection() const { return selected_.selection(); }
    Cell cell(Index column, Index row) const { return {cellData(column, row), selected_.contains(CellSelection(column, row))}; }
    void deselectAll() { selected_.removeAll(); }
    void select(const CellSelection& cell) { selected_.insert(cell); }

    // The records of the source each row was read from; none for a table not read from a file.
    const RowOrigins& rowOrigins() const { return origins_; }
    void setRowOrigins(RowOrigins origins) { origins_ = std::move(origins); }

    // Building
    void setColumnMetadata(Index column, ColumnHeading heading, Alignment alignment) { info_.setMetadata({std::move(heading), alignment}, column); }
    void reserveRowCapacity(Index column, std::size_t rows) { data_.reserveRowCapacity(rows, column); }
    // Puts a whole column's cells in place without touching size or column information.
    void setColumnStorage(Index column, ColumnData data) { data_.setColumnData(std::move(data), column); }

    // The seventeen mutations. None fails: an index outside the table leaves it unchanged
    // where the mutation is checked; setting beyond the size grows the table.
    void changeCell(const NewCell& cell);
    void appendRow(const RowContents& contents) { insertRowBefore(Index(size_.rows.value + 1), contents); }
    void removeRow(Index row);
    void insertRowAfter(Index row, const RowContents& contents) { insertRowBefore(row.next(), contents); }
    void insertRowBefore(Index row, const RowContents& contents);
    void changeRow(Index row, const RowContents& contents);
    void appendColumn(const ColumnContents& contents);
    void removeColumn(Index column);
    void insertColumnAfter(Index column, const ColumnContents& contents) { insertColumnBefore(column.next(), contents); }
    void insertColumnBefore(Index column, const ColumnContents& contents);
    void changeColumn(Index column, const ColumnContents& contents);
    void cutout(const Area& area);
    void pad(const Padding& padding);
    void resize(const TableSize& size);
    void insertTableContents(const Table& source, Coordinates at, const std::optional<Row>& replacementHeadings);
    void renameColumn(Index column, ColumnHeading heading);
    void alignColumn(Index column, Alignment alignment);

    // Size, cells and column information; not caption, selection or metadata.
    friend bool tableContentsEqual(const Table& a, const Table& b);
    // Size, cells, column information and caption.
    friend bool operator==(const Table& a, const Table& b);

    // "3x4 table" and one line per column.
    std::string debugText() const;
    // Every field by name: "Table(tableData=..., tableSize=3x4, ...)".
    std::string description() const;

private:
    const FormatMetadata* formatMetadata() const { return dynamic_cast<const FormatMetadata*>(metadata_.get()); }
    void inferColumnHeading(Index column);
    void inferRowValues(Index row);
    void resizeEmpty(const TableSize& target);

    TableData data_;
    TableSize size_;
    ColumnInformation info_;
    TableSelections selected_;
    std::optional<std::string> caption_;
    std::shared_ptr<const TableMetadata> metadata_;
    RowOrigins origins_;
};
