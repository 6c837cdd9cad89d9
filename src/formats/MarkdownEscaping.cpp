#include "formats/MarkdownEscaping.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::string_view lineBreakMarkup = "<br>";

// The length in bytes of the line break at the start of `text`, or 0.
std::size_t lineBreakLength(std::string_view text)
{
    switch (static_cast<unsigned char>(text[0])) {
    case '\r':
        return text.size() > 1 && text[1] == '\n' ? 2 : 1;
    case '\n':
    case '\v':
    case '\f':
        return 1;
    case 0xC2: // U+0085
        return text.size() > 1 && static_cast<unsigned char>(text[1]) == 0x85 ? 2 : 0;
    case 0xE2: // U+2028, U+2029
        return text.size() > 2 && static_cast<unsigned char>(text[1]) == 0x80
                && (static_cast<unsigned char>(text[2]) == 0xA8 || static_cast<unsigned char>(text[2]) == 0xA9)
            ? 3
            : 0;
    default:
        return 0;
    }
}

bool mayStartLineBreak(char c)
{
    auto byte = static_cast<unsigned char>(c);
    return (byte >= '\n' && byte <= '\r') || byte == 0xC2 || byte == 0xE2;
}

// Distinct ASCII characters other than the backslash and line breaks: escaping them and
// replacing line breaks in one pass gives what doing it step by step gives.
bool isSimpleSet(std::string_view set)
{
    if (set == MarkdownEscaping::defaultCellCharacters)
        return true;
    for (std::size_t i = 0; i < set.size(); ++i) {
        const char c = set[i];
        if (static_cast<unsigned char>(c) >= 0x80 || c == '\\' || mayStartLineBreak(c)
            || set.find(c, i + 1) != std::string_view::npos)
            return false;
    }
    return true;
}

// A set that lists the backslash or a character twice asks for backslashes added to
// backslashes: only the default escaping gives that.
bool needsDefaultEscaping(const std::vector<std::string_view>& characters)
{
    for (std::size_t i = 0; i < characters.size(); ++i) {
        if (characters[i] == "\\")
            return true;
        for (std::size_t j = i + 1; j < characters.size(); ++j)
            if (characters[i] == characters[j])
                return true;
    }
    return false;
}

// The listed character that the text starts with, compared by code points as unescaping
// compares; empty when there is none.
std::string_view listedCharacterAt(std::string_view text, const std::vector<std::string_view>& characters)
{
    for (std::string_view c : characters)
        if (text.starts_with(c))
            return c;
    return {};
}

// Escaping for any set of distinct characters without the backslash, before line breaks are
// replaced.
void appendMinimallyEscaped(std::string& out, std::string_view text, const std::vector<std::string_view>& characters)
{
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        if (const std::string_view listed = listedCharacterAt(rest, characters); !listed.empty()) {
            out.push_back('\\');
            out.append(listed);
            i += listed.size();
            continue;
        }
        if (rest.front() == '\\') {
            const std::string_view next = rest.substr(1);
            if (next.empty() || next.front() == '\\' || !listedCharacterAt(next, characters).empty())
                out.push_back('\\');
        }
        out.push_back(rest.front());
        ++i;
    }
}

// The bytes that need a look in a text escaped for a simple set: the set's characters, the
// backslash and the first bytes of line breaks.
struct SpecialBytes {
    std::string set;
    bool marked[256] = {};
    bool listed[256] = {};

    explicit SpecialBytes(std::string_view characters) : set(characters)
    {
        for (char c : std::string_view("\\\n\v\f\r\xC2\xE2"))
            marked[static_cast<unsigned char>(c)] = true;
        for (char c : characters)
            marked[static_cast<unsigned char>(c)] = listed[static_cast<unsigned char>(c)] = true;
    }

    // Where a backslash needs a second one: before a listed character, before a backslash and
    // at the end of the text.
    bool backslashNeedsEscape(std::string_view text, std::size_t at) const
    {
        if (at + 1 == text.size())
            return true;
        const auto next = static_cast<unsigned char>(text[at + 1]);
        return next == '\\' || listed[next];
    }
};

// Cells are escaped for the same set over and over: its table is made once.
const SpecialBytes& specialBytesFor(std::string_view set)
{
    static const SpecialBytes cells(MarkdownEscaping::defaultCellCharacters);
    if (set == cells.set)
        return cells;
    thread_local std::optional<SpecialBytes> last;
    if (!last || last->set != set)
        last.emplace(set);
    return *last;
}

} // namespace

void appendBreakingLines(std::string& out, std::string_view text)
{
    std::size_t from = 0;
    for (std::size_t i = 0; i < text.size();) {
        std::size_t length = mayStartLineBreak(text[i]) ? lineBreakLength(text.substr(i)) : 0;
        if (length == 0) {
            ++i;
            continue;
        }
        out.append(text, from, i - from).append(lineBreakMarkup);
        i += length;
        from = i;
    }
    out.append(text, from);
}

const std::string& MarkdownEscaping::characters(EscapingPart part) const
{
    switch (part) {
    case EscapingPart::caption:
        return captionCharacters;
    case EscapingPart::heading:
        return headingCharacters;
    case EscapingPart::cell:
        break;
    }
    return cellCharacters;
}

void MarkdownEscaping::appendEscaped(std::string& out, std::string_view text, EscapingPart part) const
{
    const std::string& set = characters(part);
    if (!isSimpleSet(set)) {
        const std::vector<std::string_view> characters = setCharacters(set);
        std::string escaped;
        if (needsDefaultEscaping(characters))
            appendDefaultEscaped(escaped, text, set);
        else
            appendMinimallyEscaped(escaped, text, characters);
        appendBreakingLines(out, escaped);
        return;
    }
    // One pass for both: a backslash before the listed characters and before the backslashes
    // that need one, "<br>" for line breaks. Runs of other bytes are skipped with one table look-up a byte, and most
    // texts, which need nothing, are appended whole.
    const SpecialBytes& special = specialBytesFor(set);
    const auto needsLook = [&](char c) { return special.marked[static_cast<unsigned char>(c)]; };
    const std::size_t first = std::size_t(std::find_if(text.begin(), text.end(), needsLook) - text.begin());
    if (first == text.size()) {
        out.append(text);
        return;
    }
    std::size_t from = 0;
    for (std::size_t i = first; i < text.size(); ++i) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (!special.marked[byte])
            continue;
        if (!mayStartLineBreak(text[i])) { // the backslash or a character of the set
            if (special.listed[byte] || special.backslashNeedsEscape(text, i)) {
                out.append(text, from, i - from).push_back('\\');
                from = i;
            }
        } else {
            const std::size_t length = lineBreakLength(text.substr(i));
            if (length > 0) {
                out.append(text, from, i - from).append(lineBreakMarkup);
                from = i + length;
                i += length - 1;
            }
        }
    }
    out.append(text, from);
}

std::string MarkdownEscaping::escape(std::string_view text, EscapingPart part) const
{
    std::string result;
    appendEscaped(result, text, part);
    return result;
}
