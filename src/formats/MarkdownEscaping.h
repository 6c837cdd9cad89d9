#pragma once

#include "formats/Escaping.h"

// Markdown's escaping: brackets in the caption (the caption line is "[caption]"), the pipe in
// headings and cells (it separates cells).
//
// A backslash is written doubled only where a reader would otherwise take it for an escape:
// before a listed character, before another backslash and at the end of the text (where the
// writer's next character may be a pipe). Any other backslash stands alone, so a text such as
// "trace\_events" is written as it is, and unescaping still gives every text back. A set that
// lists a character twice, or lists the backslash, is escaped the default way instead.
//
// Escaping also writes every line break (CR LF, LF, CR, VT, FF, NEL, U+2028, U+2029) as
// "<br>", because a line break inside a row, heading or caption line would end the table.
// Unescaping leaves "<br>" as it is: a text that holds "<br>" itself must read back unchanged.
class MarkdownEscaping : public Escaping {
public:
    static constexpr std::string_view defaultCaptionCharacters = "[]";
    static constexpr std::string_view defaultHeadingCharacters = "|";
    static constexpr std::string_view defaultCellCharacters = "|";

    MarkdownEscaping() = default;
    MarkdownEscaping(std::string captionCharacters, std::string headingCharacters, std::string cellCharacters)
        : captionCharacters(std::move(captionCharacters)), headingCharacters(std::move(headingCharacters)),
          cellCharacters(std::move(cellCharacters)) {}

    std::string escapeCaptionCharacters() const override { return captionCharacters; }
    std::string escapeHeadingCharacters() const override { return headingCharacters; }
    std::string escapeCellCharacters() const override { return cellCharacters; }

    std::string escape(std::string_view text, EscapingPart part) const override;
    void appendEscaped(std::string& out, std::string_view text, EscapingPart part) const override;

    std::string captionCharacters{defaultCaptionCharacters};
    std::string headingCharacters{defaultHeadingCharacters};
    std::string cellCharacters{defaultCellCharacters};

private:
    const std::string& characters(EscapingPart part) const;
};

// Appends the text with every line break written as "<br>".
void appendBreakingLines(std::string& out, std::string_view text);
