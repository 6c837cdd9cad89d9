#pragma once

#include "model/Locator.h"
#include "model/MarkdownParts.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// A Markdown document: its parts in order and the 0-based number of the selected table
// (text parts are not counted).
class MarkdownContents {
public:
    MarkdownContents() = default;
    explicit MarkdownContents(std::vector<MarkdownPart> parts);

    const MarkdownParts& parts() const { return parts_; }
    std::vector<MarkdownTable> tables() const;
    std::size_t tableCount() const;
    // The number of the tables among the parts before the one at `place`.
    std::size_t tablesBefore(std::size_t place) const;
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
    MarkdownParts parts_;
    // The place among the parts of each table, by number; the parts never change their order
    // or kind, so copies share it.
    std::shared_ptr<const std::vector<std::size_t>> tableParts_;
    std::int64_t selectedTableIndex_ = 0;
};
