#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A column's alignment; raw values -1, 1, 2, 3 (there is no 0).
enum class Alignment : std::int64_t { unspecified = -1, left = 1, right = 2, center = 3 };

std::optional<Alignment> alignmentFromRaw(std::int64_t raw);
// The alignment that the colons of one Markdown delimiter cell ask for.
Alignment alignmentFromMarkdownDelimiter(std::string_view cell);
// "Alignment.left"
std::string debugText(Alignment alignment);
// "<?>", "<--", "-->", "<->"
std::string_view alignmentSymbol(Alignment alignment);

// A column's heading: a text (the empty text included), or none.
class ColumnHeading {
public:
    ColumnHeading() = default;
    static ColumnHeading none() { return {}; }
    static ColumnHeading text(std::string t) { ColumnHeading h; h.text_ = std::move(t); return h; }

    bool isText() const { return text_.has_value(); }
    bool isNone() const { return !text_; }
    // The heading's text; the empty text for none.
    const std::string& string() const { static const std::string empty; return text_ ? *text_ : empty; }
    ColumnHeading replacingNone(const ColumnHeading& fallback) const { return isText() ? *this : fallback; }
    void fillNone(const ColumnHeading& fallback) { if (isNone()) *this = fallback; }

    // "ColumnHeading(text)" or "ColumnHeading((none))"
    std::string debugText() const { return "ColumnHeading(" + (text_ ? *text_ : std::string("(none)")) + ")"; }

    friend bool operator==(const ColumnHeading&, const ColumnHeading&) = default;

private:
    std::optional<std::string> text_;
};

// A column's heading and alignment; the default is no heading, unspecified alignment.
struct ColumnMetadata {
    ColumnHeading heading;
    Alignment alignment = Alignment::unspecified;

    bool hasHeading() const { return heading.isText(); }
};
