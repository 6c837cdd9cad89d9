#include "formats/MarkdownBlockStart.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A space, a tab or the end of the text at `at`.
bool blankOrEndAt(std::string_view text, std::size_t at)
{
    return at >= text.size() || isBlank(text[at]);
}

std::size_t runLength(std::string_view text, std::size_t from, char c)
{
    const std::size_t end = text.find_first_not_of(c, from);
    return (end == std::string_view::npos ? text.size() : end) - from;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

bool isAsciiLetter(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) != 0 && static_cast<unsigned char>(c) < 0x80;
}

// The tags whose start or end opens an HTML block; the first four only by their start.
constexpr std::array<std::string_view, 66> blockTags = {
    "script", "pre", "style", "textarea",
    "address", "article", "aside", "base", "basefont", "blockquote", "body", "caption", "center", "col",
    "colgroup", "dd", "details", "dialog", "dir", "div", "dl", "dt", "fieldset", "figcaption", "figure",
    "footer", "form", "frame", "frameset", "h1", "h2", "h3", "h4", "h5", "h6", "head", "header", "hr",
    "html", "iframe", "legend", "li", "link", "main", "menu", "menuitem", "nav", "noframes", "ol",
    "optgroup", "option", "p", "param", "search", "section", "source", "summary", "table", "tbody", "td",
    "tfoot", "th", "thead", "title", "tr", "track"};
constexpr std::size_t startOnlyTags = 4;

bool startsWithTag(std::string_view text, std::string_view tag)
{
    return text.size() >= tag.size() && std::equal(tag.begin(), tag.end(), text.begin(), [](char t, char c) {
        return t == std::tolower(static_cast<unsigned char>(c));
    });
}

// `text` follows a "<" at the start of a line.
bool opensHTMLBlock(std::string_view text)
{
    if (text.starts_with("!--") || text.starts_with("![CDATA[") || text.starts_with('?'))
        return true;
    if (text.size() >= 2 && text[0] == '!' && isAsciiLetter(text[1]))
        return true;
    const bool closing = text.starts_with('/');
    const std::string_view name = text.substr(closing ? 1 : 0);
    for (std::size_t i = closing ? startOnlyTags : 0; i < blockTags.size(); ++i) {
        const std::string_view tag = blockTags[i];
        if (!startsWithTag(name, tag))
            continue;
        const std::string_view after = name.substr(tag.size());
        if (after.empty() || isBlank(after[0]) || after[0] == '>' || (i >= startOnlyTags && after.starts_with("/>")))
            return true;
    }
    return false;
}

// Whether the text at `at`, the first character after the blanks in front, is a marker.
bool isMarkerAt(std::string_view text, std::size_t at)
{
    switch (text[at]) {
    case '#': {
        const std::size_t hashes = runLength(text, at, '#');
        return hashes <= 6 && blankOrEndAt(text, at + hashes);
    }
    case '>':
        return true;
    case '-':
    case '+':
    case '*':
        return blankOrEndAt(text, at + 1);
    case '~':
        return runLength(text, at, '~') >= 3;
    case '`': {
        // A backtick fence's info string holds no backtick; the rest of the row is not looked at.
        const std::size_t ticks = runLength(text, at, '`');
        return ticks >= 3 && text.find('`', at + ticks) == std::string_view::npos;
    }
    case '<':
        return opensHTMLBlock(text.substr(at + 1));
    default:
        return false;
    }
}

std::size_t blanksInFront(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && isBlank(text[at]))
        ++at;
    return at;
}

} // namespace

namespace markdownBlockStart {

std::optional<std::size_t> markerAt(std::string_view text)
{
    const std::size_t start = blanksInFront(text);
    if (start == text.size())
        return std::nullopt;
    // An ordered list item: one to nine digits, then "." or ")"; the marker is the "." or ")".
    const std::size_t digits = std::min(text.size(), text.find_first_not_of("0123456789", start)) - start;
    if (digits > 0) {
        const std::size_t at = start + digits;
        if (digits <= 9 && at < text.size() && (text[at] == '.' || text[at] == ')') && blankOrEndAt(text, at + 1))
            return at;
        return std::nullopt;
    }
    if (isMarkerAt(text, start))
        return start;
    return std::nullopt;
}

std::optional<std::size_t> escapingBackslashAt(std::string_view text)
{
    // The backslash stands first, or after the digits of an ordered list item.
    std::size_t at = blanksInFront(text);
    while (at < text.size() && isDigit(text[at]))
        ++at;
    if (at >= text.size() || text[at] != '\\')
        return std::nullopt;
    std::string without(text.substr(0, at));
    without.append(text.substr(at + 1));
    if (markerAt(without) == at)
        return at;
    return std::nullopt;
}

void escapeMarker(std::string& text)
{
    std::optional<std::size_t> at = markerAt(text);
    if (!at)
        at = escapingBackslashAt(text);
    if (at)
        text.insert(*at, 1, '\\');
}

void escapeLineStart(std::string& text)
{
    text.erase(0, blanksInFront(text));
    escapeMarker(text);
}

std::string_view withoutEscapingBackslash(std::string_view text, std::string& scratch)
{
    const std::optional<std::size_t> at = escapingBackslashAt(text);
    if (!at)
        return text;
    scratch.assign(text.substr(0, *at));
    scratch.append(text.substr(*at + 1));
    return scratch;
}

} // namespace markdownBlockStart
