#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

// The text before the heading line of delimited text: a byte-order mark and the blank lines
// (white space at most) that the delimiter guess passes over too. A quoted empty heading is not
// blank.
struct CSVLeadingBlankLines {
    std::size_t length = 0;
    std::size_t lineCount = 0;
};
CSVLeadingBlankLines csvLeadingBlankLines(std::string_view text, char delimiter);

// The records of delimited text as the reader cuts them (the heading line first, after the
// leading blank lines), each with its line end, so that a writer can copy a record as it stood.
// The text must be text the reader took without a fault: a double quote then opens or closes a
// quoted field or stands doubled, so the records end at the line ends after an even number of
// double quotes.
class CSVRecords {
public:
    // `passed`, when given, is handed the text scanned so far, a few megabytes at a time.
    CSVRecords(std::string_view text, char delimiter, const std::function<void(std::string_view)>& passed = {});

    std::size_t count() const { return begins_.size(); }
    // The blank lines before the heading line, as they stood.
    std::string_view leading() const { return text_.substr(0, leading_); }
    // The record without its line end.
    std::string_view content(std::size_t k) const;
    // The record's line end: empty for a last record that has none.
    std::string_view lineEnd(std::size_t k) const;

private:
    std::size_t end(std::size_t k) const { return k + 1 < begins_.size() ? std::size_t(begins_[k + 1]) : text_.size(); }

    std::string_view text_;
    std::size_t leading_ = 0;
    std::vector<std::uint64_t> begins_;
};
