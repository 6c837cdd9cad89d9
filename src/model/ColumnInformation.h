#pragma once

#include "model/Area.h"
#include "model/Column.h"
#include "model/Padding.h"

#include <map>

// The heading and alignment of a table's columns, sparse: a column without an entry has no
// heading and unspecified alignment; an explicit default entry reads (and compares) alike.
class ColumnInformation {
public:
    ColumnInformation() = default;
    explicit ColumnInformation(std::map<Index, ColumnMetadata> columnMetadata) : columnMetadata_(std::move(columnMetadata)) {}

    const std::map<Index, ColumnMetadata>& columnMetadata() const { return columnMetadata_; }
    ColumnMetadata metadata(Index column) const;
    Alignment alignment(Index column) const { return metadata(column).alignment; }
    ColumnHeading heading(Index column) const { return metadata(column).heading; }
    bool hasHeadings() const;

    void setMetadata(ColumnMetadata metadata, Index column) { columnMetadata_[column] = std::move(metadata); }
    // Stores the column's heading and alignment, or the default metadata when there is no column.
    void setColumn(const std::optional<Column>& column, Index at);
    void renameColumn(Index column, ColumnHeading heading) { columnMetadata_[column].heading = std::move(heading); }
    void alignColumn(Index column, Alignment alignment) { columnMetadata_[column].alignment = alignment; }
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
    std::map<Index, ColumnMetadata> columnMetadata_;
};
