#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

// Groups the lines of a Markdown document into tokens: runs of text lines, and the lines of
// one table with its header separator row and its caption. The tokens point into the lines'
// text, which must outlive them.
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

        bool isTable() const { return kind == Kind::table; }
    };

    // Document order; no lines give no tokens.
    std::vector<Token> tokenize(std::span<const std::string_view> lines) const;

private:
    // The lines collected for the token being built, and what kind of token that is.
    struct Collector {
        Token token;

        void collect(std::string_view line) { token.lines.push_back(line); }
    };

    static Collector startCollecting(Token::Kind kind, std::string_view line);
    static void flushCollector(std::optional<Collector>& collector, std::vector<Token>& tokens);
    // Takes the line into the table being collected; false when the line ends the table.
    static bool continueTable(Collector& table, std::string_view line, std::optional<Collector>& next);
};
