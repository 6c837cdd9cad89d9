#pragma once

#include "model/MarkdownTable.h"

#include <variant>

class EditableTableRef;

// The form in which documents, actions and the reducer hold a table: a versioned table, or a
// table of a Markdown document, which also knows its pipe style. Either way every mutation
// counts a revision, and a copy shares the cell storage until one of the two changes.
class EditableTable : public TableForwarding<EditableTable> {
public:
    EditableTable() = default;
    EditableTable(VersionableTable table) : value_(std::move(table)) {}
    EditableTable(MarkdownTable table) : value_(std::move(table)) {}
    // A plain table gets a new version.
    explicit EditableTable(Table table) : value_(VersionableTable(std::move(table))) {}
    // A copy of a lent table, in its form, version included. Explicit, since a copy is what
    // reading through a lent table avoids.
    explicit EditableTable(const EditableTableRef& table);

    bool isMarkdownTable() const { return std::holds_alternative<MarkdownTable>(value_); }
    const MarkdownTable* markdownTable() const { return std::get_if<MarkdownTable>(&value_); }
    const VersionableTable& versionableTable() const;

    const Table& table() const;
    const Version& tableVersion() const { return versionableTable().tableVersion(); }
    // The pipe style of a Markdown table; -99 (unspecified) for any other table.
    MarkdownTableVariant markdownVariant() const;

    // This table as a table of a Markdown document: unchanged when it is one, otherwise wrapped
    // with the unspecified pipe style, keeping its version.
    MarkdownTable asMarkdownTable() const;

    template <class F> void applyMutation(F&& f)
    {
        std::visit([&](auto& t) { t.applyMutation(std::forward<F>(f)); }, value_);
    }
    Table& tableForSideAspects();

private:
    std::variant<VersionableTable, MarkdownTable> value_;
};
