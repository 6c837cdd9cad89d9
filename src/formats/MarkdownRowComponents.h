#pragma once

#include "model/MarkdownTableVariant.h"

#include <string>
#include <string_view>

// One row of a Markdown table split around its outer pipes: `leading` (white space and the
// opening pipe), `body` (the cells with the pipes between them) and `trailing` (the closing
// pipe). The views point into the row.
//
// Which outer pipes a row may have follows its table's variant:
// - With a leading pipe (variants 1, 3 and the unspecified -99), white space of any length and
//   then a pipe at the start of the row form `leading`.
// - Without one (variants 0 and 2), no pipe at the start is taken off: a pipe there stands
//   after an empty first cell, as the writer writes one.
// - A pipe as the row's last character is `trailing` unless it is the opening pipe or a
//   backslash escapes it (an odd number of backslashes before it), as a last cell that ends
//   in an escaped pipe does in the variants without the trailing pipe.
// One line terminator at the very end of a row whose body holds a pipe belongs to no
// component. In a row without an opening pipe, the backslash that keeps the first cell from
// opening a block (see markdownBlockStart) is taken off that cell.
struct MarkdownRowComponents {
    std::string_view leading;
    std::string_view body;
    std::string_view trailing;

    static MarkdownRowComponents split(std::string_view row, MarkdownTableVariant variant);

    // Calls f(std::string_view text) for every cell of the body, in order: the body is cut at
    // every pipe that no backslash escapes, each part loses its white space at both ends and
    // then its Markdown escaping. A text is valid during its call only. The empty body is one
    // empty cell.
    template <class F> void forEachCellText(F&& f) const;

private:
    // `mayBeEscaped`: the part holds a backslash; `startsLine`: the part is the first of a row
    // without an opening pipe.
    static std::string_view cellText(std::string_view part, bool mayBeEscaped, bool startsLine, std::string& scratch);
};

// The text without spaces, tabs and other horizontal white space at both ends.
std::string_view trimmedHorizontalSpace(std::string_view text);
// The same at the end only.
std::string_view trimmedHorizontalSpaceAtEnd(std::string_view text);

template <class F> void MarkdownRowComponents::forEachCellText(F&& f) const
{
    std::string scratch;
    bool startsLine = leading.empty();
    std::size_t start = 0;
    bool escaped = false;
    bool backslash = false;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '|' && !escaped) {
            f(cellText(body.substr(start, i - start), backslash, startsLine, scratch));
            start = i + 1;
            backslash = false;
            startsLine = false;
        } else {
            escaped = c == '\\' && !escaped;
            backslash = backslash || escaped;
        }
    }
    f(cellText(body.substr(start), backslash, startsLine, scratch));
}
