#include "formats/Escaping.h"

#include "utilities/UnicodeText.h"

#include <bitset>
#include <vector>

namespace {

constexpr char escapeCharacter = '\\';

// True when the set is distinct ASCII characters other than the backslash: escaping in one
// pass then gives what escaping character by character gives.
bool isSimpleSet(std::string_view characters, std::bitset<128>& mask)
{
    for (char c : characters) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 128 || c == escapeCharacter || mask.test(byte))
            return false;
        mask.set(byte);
    }
    return true;
}

void replaceAll(std::string& text, std::string_view what)
{
    std::string result;
    result.reserve(text.size() + 8);
    std::size_t from = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + what.size())) {
        result.append(text, from, at - from).push_back(escapeCharacter);
        result.append(what);
        from = at + what.size();
    }
    result.append(text, from);
    text = std::move(result);
}

} // namespace

std::vector<std::string_view> Escaping::setCharacters(std::string_view characters)
{
    std::vector<std::string_view> result;
    while (!characters.empty()) {
        std::size_t length = unicode::graphemePrefixBytes(characters, 1);
        if (length == 0)
            length = characters.size();
        result.push_back(characters.substr(0, length));
        characters.remove_prefix(length);
    }
    return result;
}

std::string Escaping::escapeCharacters(EscapingPart part) const
{
    switch (part) {
    case EscapingPart::caption:
        return escapeCaptionCharacters();
    case EscapingPart::heading:
        return escapeHeadingCharacters();
    case EscapingPart::cell:
        break;
    }
    return escapeCellCharacters();
}

void Escaping::appendDefaultEscaped(std::string& out, std::string_view text, std::string_view characters)
{
    std::bitset<128> mask;
    mask.set(static_cast<unsigned char>(escapeCharacter));
    if (isSimpleSet(characters, mask)) {
        std::size_t from = 0;
        for (std::size_t i = 0; i < text.size(); ++i) {
            auto byte = static_cast<unsigned char>(text[i]);
            if (byte < 128 && mask.test(byte)) {
                out.append(text, from, i - from).push_back(escapeCharacter);
                from = i;
            }
        }
        out.append(text, from);
        return;
    }
    std::string result(text);
    replaceAll(result, std::string_view(&escapeCharacter, 1));
    for (std::string_view character : setCharacters(characters))
        replaceAll(result, character);
    out += result;
}

void Escaping::appendEscaped(std::string& out, std::string_view text, EscapingPart part) const
{
    out += escape(text, part);
}

std::string Escaping::escape(std::string_view text, EscapingPart part) const
{
    std::string result;
    appendDefaultEscaped(result, text, escapeCharacters(part));
    return result;
}

std::string Escaping::unescape(std::string_view text, EscapingPart part) const
{
    if (text.find(escapeCharacter) == std::string_view::npos)
        return std::string(text);
    const std::string characters = escapeCharacters(part);
    const std::vector<std::string_view> set = setCharacters(characters);
    std::string result;
    result.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != escapeCharacter) {
            std::size_t next = text.find(escapeCharacter, i);
            if (next == std::string_view::npos)
                next = text.size();
            result.append(text, i, next - i);
            i = next;
            continue;
        }
        std::string_view rest = text.substr(i + 1);
        // A backslash at the very end pairs with nothing and stays.
        if (rest.empty() || rest.front() == escapeCharacter) {
            result.push_back(escapeCharacter);
            i += rest.empty() ? 1 : 2;
            continue;
        }
        // Compared by code points, as escape() searches: a listed character keeps its meaning
        // even when a combining mark follows it.
        std::string_view listed;
        for (std::string_view c : set)
            if (listed.empty() && rest.starts_with(c))
                listed = c;
        if (!listed.empty()) {
            result.append(listed);
            i += 1 + listed.size();
        } else {
            result.push_back(escapeCharacter);
            i += 1;
        }
    }
    return result;
}
