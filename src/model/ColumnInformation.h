#pragma once

#include "model/Area.h"
#include "model/Column.h"
#include "model/Padding.h"

#include <map>
#include <memory>

// The heading and alignment of a table's columns, sparse: a column without an entry has no
// heading and unspecified alignment; an explicit default entry reads (and compares) alike.
//
// Copies share one map of entries; the first write to a shared map copies it. A table copied
// from state to state (a cell edit, a selection) so never copies its column headings, and a
// table of a million columns costs its map once, not once per copy.
class ColumnInformation {
public:
    ColumnInformation() = default;
    explicit ColumnInformation(std::map<Index, ColumnMetadata> columnMetadata)
        : columnMetadata_(std::make_shared<std::map<Index, ColumnMetadata>>(std::move(columnMetadata))) {}

    const std::map<Index, ColumnMetadata>& columnMetadata() const { return columnMetadata_ ? *columnMetadata_ : noEntries(); }
    // True when both hold the very same entries, without comparing them.
    bool sharesEntriesWith(const ColumnInformation& other) const { return columnMetadata_ == other.columnMetadata_; }
    ColumnMetadata metadata(Index column) const;
    // Read in place, without a copy of the heading (which may be megabytes long).
    Alignment alignment(Index column) const;
    ColumnHeading heading(Index column) const { return metadata(column).heading; }
    bool hasHeadings() const;

    void setMetadata(ColumnMetadata metadata, Index column) { entriesForWriting()[column] = std::move(metadata); }
    // Stores the column's heading and alignment, or the default metadata when there is no column.
    void setColumn(const std::optional<Column>& column, Index at);
    void renameColumn(Index column, ColumnHeading heading) { entriesForWriting()[column].heading = std::move(heading); }
    void alignColumn(Index column, Alignment alignment) { entriesForWriting()[column].alignment = alignment; }
    // Moves every entry at or after `from` right by `count`.
    void shiftColumns(Index from, std::uint64_t count);
    void pad(const Padding& padding) { shiftColumns(Index::first(), padding.leading); }
    void removeColumn(Index at);
    // Keeps the entries in the area's columns, renumbered from 1.
    void cutout(const Area& area);
    // "Heading n" for the smallest n whose text no column uses as its heading.
    std::string defaultHeading() const;

    friend bool operator==(const ColumnInformation& a, const ColumnInformation& b);

    std::string debugDescription() const;

private:
    static const std::map<Index, ColumnMetadata>& noEntries();
    // The entries, copied first when another ColumnInformation shares them.
    std::map<Index, ColumnMetadata>& entriesForWriting();

    std::shared_ptr<std::map<Index, ColumnMetadata>> columnMetadata_;
};
