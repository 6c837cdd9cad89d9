#pragma once

#include "model/EditableTable.h"

// A lent look at a table a document holds, in either form of EditableTable: a versioned
// table or a table of a Markdown document. It copies nothing, so reading a cell through it
// costs what reading it from the table costs; it stays valid as long as the table it was lent
// from lives unchanged. Taking a table to keep or to change is an explicit copy:
// EditableTable(ref).
class EditableTableRef : public TableForwarding<EditableTableRef> {
public:
    EditableTableRef(const EditableTable& table)
        : versioned_(&table.versionableTable()), markdown_(table.markdownTable()) {}
    EditableTableRef(const MarkdownTable& table) : versioned_(&table.implementation()), markdown_(&table) {}
    EditableTableRef(const VersionableTable& table) : versioned_(&table) {}
    // Nothing is lent from a temporary.
    EditableTableRef(EditableTable&&) = delete;
    EditableTableRef(MarkdownTable&&) = delete;
    EditableTableRef(VersionableTable&&) = delete;

    bool isMarkdownTable() const { return markdown_ != nullptr; }
    const MarkdownTable* markdownTable() const { return markdown_; }
    const VersionableTable& versionableTable() const { return *versioned_; }

    const Table& table() const { return versioned_->table(); }
    const Version& tableVersion() const { return versioned_->tableVersion(); }
    // The pipe style of a Markdown table; -99 (unspecified) for any other table.
    MarkdownTableVariant markdownVariant() const
    {
        return markdown_ ? markdown_->variant() : MarkdownTableVariant::unspecified();
    }

private:
    const VersionableTable* versioned_;
    const MarkdownTable* markdown_ = nullptr;
};
