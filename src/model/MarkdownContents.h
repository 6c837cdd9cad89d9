#pragma once

#include "model/Locator.h"
#include "model/MarkdownTable.h"

#include <memory>
#include <variant>
#include <vector>

// One part of a Markdown document: a table, or consecutive lines of text without line ends.
// Text lines are never edited, so copies of a document share them.
class MarkdownPart {
public:
    using Lines = std::vector<std::string>;

    MarkdownPart(MarkdownTable table) : value_(std::move(table)) {}
    MarkdownPart(Lines lines) : value_(std::make_shared<const Lines>(std::move(lines))) {}

    bool isTable() const { return std::holds_alternative<MarkdownTable>(value_); }
    const MarkdownTable& table() const { return std::get<MarkdownTable>(value_); }
    MarkdownTable& table() { return std::get<MarkdownTable>(value_); }
    const Lines& lines() const { return *std::get<std::shared_ptr<const Lines>>(value_); }

private:
    std::variant<MarkdownTable, std::shared_ptr<const Lines>> value_;
};

// A Markdown document: its parts in order and the 0-based number of the selected table
// (text parts are not counted).
class MarkdownContents {
public:
    MarkdownContents() = default;
    explicit MarkdownContents(std::vector<MarkdownPart> parts) : parts_(std::move(parts)) {}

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
    std::int64_t selectedTableIndex_ = 0;
};
