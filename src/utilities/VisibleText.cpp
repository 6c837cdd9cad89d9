#include "utilities/VisibleText.h"

#include "utilities/UnicodeText.h"

#include <cstdio>

namespace visibletext {

namespace {

bool isSpelledOut(char32_t c)
{
    return c < 0x20 || c == 0x7F || (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 ||
           c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

void appendSpelledOut(std::string& out, char32_t c)
{
    switch (c) {
    case '\n': out += "\\n"; return;
    case '\r': out += "\\r"; return;
    case '\t': out += "\\t"; return;
    default: break;
    }
    char buffer[16];
    if (c < 0x80)
        std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(c));
    else
        std::snprintf(buffer, sizeof buffer, "\\u{%X}", unsigned(c));
    out += buffer;
}

// The scalar at `position` and its length in bytes; an invalid byte has length 1 and is reported
// through `valid`.
struct Scalar {
    char32_t value;
    std::size_t length;
    bool valid;
};

Scalar scalarAt(std::string_view text, std::size_t position)
{
    std::size_t next = position;
    const char32_t value = unicode::decodeAt(text, next);
    const bool replacement = value == 0xFFFD && text.substr(position, 3) != "\xEF\xBF\xBD";
    return {value, next - position, !replacement};
}

} // namespace

std::string withVisibleControls(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t position = 0; position < text.size();) {
        const unsigned char byte = static_cast<unsigned char>(text[position]);
        if (byte >= 0x20 && byte < 0x7F) {
            out += char(byte);
            ++position;
            continue;
        }
        const Scalar scalar = scalarAt(text, position);
        if (!scalar.valid) {
            char buffer[8];
            std::snprintf(buffer, sizeof buffer, "\\x%02X", unsigned(byte));
            out += buffer;
        } else if (isSpelledOut(scalar.value)) {
            appendSpelledOut(out, scalar.value);
        } else {
            out.append(text.substr(position, scalar.length));
        }
        position += scalar.length;
    }
    return out;
}

std::string elidedInMiddle(std::string_view text, std::size_t maxScalars)
{
    if (maxScalars == 0)
        return {};
    // Byte offsets of the first scalars; the text is walked only as far as it needs.
    const std::size_t headScalars = (maxScalars - 1) / 2 + (maxScalars - 1) % 2;
    const std::size_t tailScalars = (maxScalars - 1) / 2;
    std::size_t headEnd = 0;
    std::size_t count = 0;
    std::size_t position = 0;
    while (position < text.size() && count <= maxScalars) {
        if (count == headScalars)
            headEnd = position;
        position += scalarAt(text, position).length;
        ++count;
    }
    if (count <= maxScalars)
        return std::string(text);
    // Walk back from the end over `tailScalars` scalars; a scalar has at most three
    // continuation bytes after its first.
    std::size_t tailStart = text.size();
    for (std::size_t taken = 0; taken < tailScalars && tailStart > headEnd; ++taken) {
        --tailStart;
        for (int continuation = 0; continuation < 3 && tailStart > headEnd &&
                                   (static_cast<unsigned char>(text[tailStart]) & 0xC0) == 0x80;
             ++continuation)
            --tailStart;
    }
    return std::string(text.substr(0, headEnd)) + "\u2026" + std::string(text.substr(tailStart));
}

std::filesystem::path normalisedAbsolute(const std::filesystem::path& path)
{
    std::error_code error;
    std::filesystem::path absolute = path.is_absolute() ? path : std::filesystem::absolute(path, error);
    if (error)
        absolute = path;
    std::filesystem::path normal = absolute.lexically_normal();
    // "/a/b/" normalises to "/a/b/": the trailing separator says nothing about the file.
    if (normal.has_relative_path() && normal.filename().empty())
        normal = normal.parent_path();
    return normal;
}

std::string shownPath(const std::filesystem::path& path, std::size_t maxScalars)
{
    return elidedInMiddle(withVisibleControls(normalisedAbsolute(path).native()), maxScalars);
}

std::string shownFileName(const std::filesystem::path& path, std::size_t maxScalars)
{
    return shownName(normalisedAbsolute(path).filename().native(), maxScalars);
}

std::string shownName(std::string_view name, std::size_t maxScalars)
{
    return elidedInMiddle(withVisibleControls(name), maxScalars);
}

} // namespace visibletext
