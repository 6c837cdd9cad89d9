#pragma once

#include <array>
#include <optional>
#include <string_view>

// How the lines of a Markdown document are told apart while its tables are looked for.
//
// The tests follow regular-expression rules: "." matches any character but a line
// terminator (LF, VT, FF, CR, NEL U+0085, LS U+2028, PS U+2029), "$" matches at the end of
// the line or before one line terminator (or CR LF) at its very end, and "\w" matches the
// letters (Alphabetic), marks, decimal digits, connector punctuation and the zero-width
// (non-)joiners. They are written as byte scanners because they run on every line of a
// document; lines are UTF-8.
class MarkdownSyntax {
public:
    // The characters a header separator row is made of.
    static constexpr std::array<char, 4> syntaxCharacters = {'|', '-', ' ', ':'};

    // A line with a pipe and a dash and nothing else but the syntax characters.
    static bool isHeaderSeparator(std::string_view line);
    // A line that can begin a table: it holds a pipe that no backtick follows, and no line
    // terminator stands before its end other than one at its very end.
    static bool isTableLine(std::string_view line);
    // A line that ends a table: not empty, no pipe before its first line terminator, and not
    // an opening bracket followed by a closing one.
    static bool isTableEnd(std::string_view line);
    // The caption of a caption line "[text]", which only word characters may follow: the text
    // between the first opening bracket and the last closing bracket. None for other lines.
    static std::optional<std::string_view> caption(std::string_view line);
    // True when a pipe stands before the line's first line terminator.
    static bool hasPipe(std::string_view line);

    // The length in bytes of the line terminator at `pos`, 0 when there is none (CR LF is one
    // terminator of two bytes).
    static std::size_t terminatorLength(std::string_view text, std::size_t pos);
    // The line without one line terminator at its very end: where "$" matches before the end.
    static std::string_view withoutFinalTerminator(std::string_view line);
    // The position of the first line terminator, or the line's length.
    static std::size_t firstTerminator(std::string_view line);
    // A word character as "\w" has it.
    static bool isWordCharacter(char32_t c);
};
