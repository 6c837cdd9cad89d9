#pragma once

#include "model/Locator.h"
#include "model/MarkdownTable.h"

#include <memory>
#include <variant>
#include <vector>

// One part of a Markdown document: a table, or consecutive lines of text without line ends.
// Text lines are never edited and tables are changed copy-on-write, so copies of a document
// share every part until one of them changes a table: copying a document of many tables costs a
// pointer per part, and an edit copies only the table it changes.
class MarkdownPart {
public:
    using Lines = std::vector<std::string>;

    MarkdownPart(MarkdownTable table) : value_(std::make_shared<MarkdownTable>(std::move(table))) {}
    MarkdownPart(Lines lines) : value_(std::make_shared<const Lines>(std::move(lines))) {}

    bool isTable() const { return std::holds_alternative<SharedTable>(value_); }
    const MarkdownTable& table() const { return *std::get<SharedTable>(value_); }
    // The table to change: first made this part's own when a copy of the part shares it.
    MarkdownTable& table();
    const Lines& lines() const { return *std::get<std::shared_ptr<const Lines>>(value_); }
    // Whether two parts hold the very same table, unchanged since one was copied from the other.
    bool sharesTableWith(const MarkdownPart& other) const;

private:
    // Never handed out: a part whose pointer is not shared is the only holder of its table, so
    // changing it in place cannot be seen through any other copy.
    using SharedTable = std::shared_ptr<MarkdownTable>;
    std::variant<SharedTable, std::shared_ptr<const Lines>> value_;
};

// A Markdown document: its parts in order and the 0-based number of the selected table
// (text parts are not counted).
class MarkdownContents {
public:
    MarkdownContents() = default;
    explicit MarkdownContents(std::vector<MarkdownPart> parts);

    const std::vector<MarkdownPart>& parts() const { return parts_; }
    std::vector<MarkdownTable> tables() const;
    std::size_t tableCount() const;
    std::int64_t selectedTableIndex() const { return selectedTableIndex_; }
    // Ignored for a number that names no table.
    void selectTable(std::int64_t index);

    // The table with that number, or none when there is no such table.
    const MarkdownTable* table(std::int64_t index) const;
    MarkdownTable* table(std::int64_t index);
    const MarkdownTable* table(Locator locator) const { return table(locator.rawValue); }
    MarkdownTable* table(Locator locator) { return table(locator.rawValue); }
    // Puts the table in place of table number `index`; nothing changes when there is none.
    void replaceTable(std::int64_t index, MarkdownTable table);

private:
    std::vector<MarkdownPart> parts_;
    // The place among the parts of each table, by number; the parts never change their order
    // or kind, so copies share it.
    std::shared_ptr<const std::vector<std::size_t>> tableParts_;
    std::int64_t selectedTableIndex_ = 0;
};
