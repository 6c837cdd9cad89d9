#pragma once

#include <string>
#include <string_view>
#include <vector>

// The part of a table a text comes from; a format may protect different characters in each.
enum class EscapingPart { caption, heading, cell };

// How a format protects the characters it treats as syntax. A strategy names the characters
// to escape for each part (each character of the set is one user-perceived character; the
// backslash, the escape character, belongs to every set implicitly).
//
// escape() puts a backslash before every backslash and then before every character of the
// part's set, in the set's order; unescape() drops a backslash that stands before a backslash
// or a character of the set and keeps every other backslash. A strategy may override either.
class Escaping {
public:
    virtual ~Escaping() = default;

    virtual std::string escapeCaptionCharacters() const = 0;
    virtual std::string escapeHeadingCharacters() const = 0;
    virtual std::string escapeCellCharacters() const = 0;
    virtual std::string escapeCharacters(EscapingPart part) const;

    virtual std::string escape(std::string_view text, EscapingPart part) const;
    virtual std::string unescape(std::string_view text, EscapingPart part) const;

    // Appends escape(text, part) to `out`. Writers call it once per cell; strategies override it
    // to escape without a temporary text.
    virtual void appendEscaped(std::string& out, std::string_view text, EscapingPart part) const;

protected:
    // The characters of a set, each one extended grapheme cluster.
    static std::vector<std::string_view> setCharacters(std::string_view characters);
    // The default escaping of `text` with the character set `characters`, appended to `out`.
    static void appendDefaultEscaped(std::string& out, std::string_view text, std::string_view characters);
};
