#include "urlcommands/URLComponents.h"

#include "formats/Utf8Validation.h"

#include <algorithm>

namespace {

bool isHexDigit(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

int hexValue(char c)
{
    if (c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

bool isAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

// No space or control character, and every "%" starts an escape of two hexadecimal digits.
bool hasOnlyURLCharacters(std::string_view text)
{
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c == 0x7F)
            return false;
        if (c == '%' && (i + 2 >= text.size() || !isHexDigit(text[i + 1]) || !isHexDigit(text[i + 2])))
            return false;
    }
    return true;
}

// The scheme's length when the text opens with one (a letter, then letters, digits, "+",
// "-" or ".", then ":"); 0 otherwise.
std::size_t schemeLength(std::string_view text)
{
    if (text.empty() || !isAsciiLetter(text[0]))
        return 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        const char c = text[i];
        if (c == ':')
            return i;
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return 0;
    }
    return 0;
}

// Escapes are known to be well formed (hasOnlyURLCharacters).
std::optional<std::string> decoded(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%') {
            result += char(hexValue(text[i + 1]) * 16 + hexValue(text[i + 2]));
            i += 2;
        } else {
            result += text[i];
        }
    }
    if (utf8::validPrefixLengthOnThisThread(result) != result.size())
        return std::nullopt;
    return result;
}

// Splits at every separator; the text before the first one, between two and after the last.
template <class F>
void forEachPiece(std::string_view text, char separator, F&& f)
{
    std::size_t start = 0;
    while (true) {
        const std::size_t end = text.find(separator, start);
        f(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            return;
        start = end + 1;
    }
}

// [user[:password]@]host[:port], or a bracketed host; none when the port is not a number or a
// bracket is left open.
std::optional<std::string_view> hostOfAuthority(std::string_view authority)
{
    if (auto at = authority.rfind('@'); at != std::string_view::npos)
        authority.remove_prefix(at + 1);
    std::string_view host = authority;
    std::string_view rest;
    if (!authority.empty() && authority[0] == '[') {
        const auto close = authority.find(']');
        if (close == std::string_view::npos)
            return std::nullopt;
        host = authority.substr(1, close - 1);
        rest = authority.substr(close + 1);
        if (!rest.empty() && rest[0] != ':')
            return std::nullopt;
    } else if (auto colon = authority.find(':'); colon != std::string_view::npos) {
        host = authority.substr(0, colon);
        rest = authority.substr(colon);
    }
    if (!rest.empty() && !std::all_of(rest.begin() + 1, rest.end(), isAsciiDigit))
        return std::nullopt;
    return host;
}

} // namespace

std::optional<URLComponents> URLComponents::parse(std::string_view text)
{
    const std::size_t schemeEnd = schemeLength(text);
    if (schemeEnd == 0 || !hasOnlyURLCharacters(text))
        return std::nullopt;
    URLComponents components;
    components.scheme = std::string(text.substr(0, schemeEnd));
    std::string_view rest = text.substr(schemeEnd + 1);
    rest = rest.substr(0, rest.find('#'));

    std::string_view query;
    bool hasQuery = false;
    if (auto question = rest.find('?'); question != std::string_view::npos) {
        query = rest.substr(question + 1);
        rest = rest.substr(0, question);
        hasQuery = true;
    }

    if (rest.starts_with("//")) {
        rest.remove_prefix(2);
        const auto authorityEnd = std::min(rest.find('/'), rest.size());
        const auto host = hostOfAuthority(rest.substr(0, authorityEnd));
        if (!host)
            return std::nullopt;
        if (!host->empty()) {
            components.host = decoded(*host);
            if (!components.host)
                return std::nullopt;
        }
        rest.remove_prefix(authorityEnd);
    }

    bool valid = true;
    forEachPiece(rest, '/', [&](std::string_view piece) {
        if (piece.empty())
            return;
        auto component = decoded(piece);
        valid = valid && component;
        if (component)
            components.pathComponents.push_back(std::move(*component));
    });

    if (hasQuery) {
        auto& items = components.queryItems.emplace();
        if (!query.empty()) {
            forEachPiece(query, '&', [&](std::string_view piece) {
                const auto equals = piece.find('=');
                QueryItem item;
                auto name = decoded(piece.substr(0, equals));
                valid = valid && name;
                if (name)
                    item.name = std::move(*name);
                if (equals != std::string_view::npos) {
                    item.value = decoded(piece.substr(equals + 1));
                    valid = valid && item.value;
                }
                items.push_back(std::move(item));
            });
        }
    }
    if (!valid)
        return std::nullopt;
    return components;
}
