#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Groups the lines of a Markdown document into tokens: runs of text lines, and the lines of
// one table with its header separator row and its caption. The lines of a fenced code block
// (MarkdownCodeFence), fences included, are text; a fence line ends a table. The tokens point
// into the lines and their text, which must outlive them.
class MarkdownTokenizer {
public:
    struct Token {
        enum class Kind { text, table };

        Kind kind = Kind::text;
        // Text lines, or the table's row lines (header row first); never the separator or
        // the caption line.
        std::vector<std::string_view> lines;
        // The table's header separator row as it stood in the text.
        std::optional<std::string_view> headerSeparator;
        // The caption text between the brackets of the caption line after the table, not
        // unescaped.
        std::optional<std::string_view> caption;
        // All the lines the token was made of, in order: for a table its rows, its header
        // separator row and its caption line as they stood.
        std::span<const std::string_view> sourceLines;

        bool isTable() const { return kind == Kind::table; }
    };

    // Document order; no lines give no tokens.
    std::vector<Token> tokenize(std::span<const std::string_view> lines) const;

private:
    // The token being built, what kind of token that is, and where its lines start among all
    // lines and how many it took. Its `lines` are filled in once it is complete, in one go.
    struct Collector {
        Token token;
        std::size_t firstLine = 0;
        std::size_t lineCount = 0;
        // The table's header separator row, counted from its first line.
        std::optional<std::size_t> separatorLine;

        void collect() { ++lineCount; }
        // The table's header separator row.
        void takeSeparator(std::string_view line)
        {
            token.headerSeparator = line;
            separatorLine = lineCount++;
        }
        // The table's caption line, its last.
        void takeCaption(std::string_view caption)
        {
            token.caption = caption;
            ++lineCount;
        }
    };

    static Collector startCollecting(Token::Kind kind, std::size_t index);
    static void flushCollector(std::optional<Collector>& collector, std::span<const std::string_view> lines,
                               std::vector<Token>& tokens);
    // Takes the line at `index` into the table being collected; false when the line ends the
    // table.
    static bool continueTable(Collector& table, std::string_view line, std::size_t index, std::optional<Collector>& next);
};
