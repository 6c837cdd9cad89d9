#pragma once

#include "model/MarkdownTable.h"

#include <memory>
#include <string>
#include <variant>
#include <vector>

// One part of a Markdown document: a table, or consecutive lines of text without line ends.
// Text lines are never edited and tables are changed copy-on-write, so copies of a document
// share every part until one of them changes a table: an edit copies only the table it changes.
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
