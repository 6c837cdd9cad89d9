#pragma once

#include "formats/SourceBytes.h"
#include "model/MarkdownContents.h"
#include "model/TableSequence.h"

#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of a whole Markdown document held as parts: a text part gives its lines as they
// were read, a table part the lines of NormalizeMarkdownTable in the table's own pipe style,
// always with its caption line, padded unless `skipPadding`. With `unchangedTablesAsRead` (a
// document saved in its own format), a table that is still as it was read gives the lines it
// was read from instead, and an edited one is written in the style of those lines, keeping the
// ones the edit left (see writeTableInItsStyle), while the bytes it was read from are as they
// were. A part is written only when the iteration reaches it.
//
// Blank lines around tables belong to the neighbouring text parts, so nothing is inserted
// between parts, with one exception: where a table without a caption line is followed
// directly by a table, or by text whose first line a reader would take into the table (a
// line with a pipe, or one beginning with a bracketed text), an empty line ends the table.
class FragmentedMarkdownRowStream {
public:
    using Sink = std::function<void(std::string_view)>;

    FragmentedMarkdownRowStream(MarkdownParts parts, bool skipPadding, bool unchangedTablesAsRead = false)
        : parts_(std::move(parts)), skipPadding_(skipPadding), unchangedTablesAsRead_(unchangedTablesAsRead) {}

    const MarkdownParts& parts() const { return parts_; }
    bool skipPadding() const { return skipPadding_; }
    bool unchangedTablesAsRead() const { return unchangedTablesAsRead_; }

    class iterator {
    public:
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        iterator() = default;
        const std::string& operator*() const { return buffer_[position_]; }
        iterator& operator++();
        void operator++(int) { ++*this; }
        friend bool operator==(const iterator& it, std::default_sentinel_t) { return it.position_ == it.buffer_.size(); }

    private:
        friend class FragmentedMarkdownRowStream;
        explicit iterator(const FragmentedMarkdownRowStream* stream) : stream_(stream) { fill(); }
        void fill();

        const FragmentedMarkdownRowStream* stream_ = nullptr;
        std::size_t nextPart_ = 0;
        bool openTable_ = false;
        std::vector<std::string> buffer_;
        std::size_t position_ = 0;
    };

    iterator begin() const { return iterator(this); }
    std::default_sentinel_t end() const { return {}; }

    // Hands every line to `sink` in order without collecting a part's lines first.
    void writeLines(const Sink& sink) const;
    std::vector<std::string> lines() const;
    // The lines joined with "\n", without a line feed after the last.
    std::string text() const;

private:
    // Writes one part; `openTable` says whether the last line written belongs to a table that
    // a following line could still continue, and is updated.
    void writePart(const MarkdownPart& part, bool& openTable, const Sink& sink) const;
    // Writes the table's lines; true when its last line is a caption line.
    bool writeTable(const MarkdownTable& table, bool openTable, const Sink& sink) const;
    // The text of the lines the table was read from, while the bytes it was read from are as they were.
    std::optional<std::string_view> sourceText(const MarkdownTable& table) const;

    MarkdownParts parts_;
    bool skipPadding_ = false;
    bool unchangedTablesAsRead_ = false;
    // The source bytes last mapped, and their mapping (null when they changed since read).
    mutable const SourceBytes* mappedBytes_ = nullptr;
    mutable std::shared_ptr<const SourceBytes::View> mapped_;
};

// The lines of a whole document, its text and its tables (each in its own pipe style), in
// order; the tables padded so that their pipes line up unless `skipPadding`, and those still
// as read written as read with `unchangedTablesAsRead`.
inline FragmentedMarkdownRowStream markdownRows(const TableSequence& tables, bool skipPadding, bool unchangedTablesAsRead = false)
{
    return {tables.contents().parts(), skipPadding, unchangedTablesAsRead};
}
