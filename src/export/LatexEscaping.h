#pragma once

#include "formats/Escaping.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// Escapes text so that LaTeX prints it as it is, whatever the font encoding: "\" becomes
// \textbackslash{}, "~" \textasciitilde{}, "^" \textasciicircum{}, "<" \textless{}, ">"
// \textgreater{}, "|" \textbar{}; a hyphen followed by another gets an empty group ("--" becomes
// -{}-, which prints two hyphens, not a dash); every other listed character gets a backslash
// before it ("{" becomes \{, "%" becomes \%). A backslash is always escaped. Only ASCII
// characters of a set take effect. A line break, with the spaces around it, becomes one line
// feed (a space to TeX, never a blank line), and other control characters are dropped.
class LatexEscaping : public Escaping {
public:
    // The characters that LaTeX reads as syntax in running text, or prints as another glyph.
    static constexpr std::string_view literalCharacters = "\\{}&%$#_~^<>|-";

    LatexEscaping() = default;
    LatexEscaping(std::string captionCharacters, std::string headingCharacters, std::string cellCharacters)
        : captionCharacters_(std::move(captionCharacters)), headingCharacters_(std::move(headingCharacters)),
          cellCharacters_(std::move(cellCharacters))
    {
    }

    std::string escapeCaptionCharacters() const override { return captionCharacters_; }
    std::string escapeHeadingCharacters() const override { return headingCharacters_; }
    std::string escapeCellCharacters() const override { return cellCharacters_; }

    std::string escape(std::string_view text, EscapingPart part) const override;
    void appendEscaped(std::string& out, std::string_view text, EscapingPart part) const override;
    // Undoes escape: the replacement commands and backslashed characters of the part's set
    // become the characters again; every other backslash stays.
    std::string unescape(std::string_view text, EscapingPart part) const override;

private:
    const std::string& characters(EscapingPart part) const;
    // The bit of the part in specialBytes_.
    static std::uint8_t partBit(EscapingPart part);
    static std::array<std::uint8_t, 256> specialBytesOf(std::string_view caption, std::string_view heading,
                                                        std::string_view cell);

    std::string captionCharacters_{literalCharacters};
    std::string headingCharacters_{literalCharacters};
    std::string cellCharacters_{literalCharacters};
    // Per part, the bytes that need a look of their own when escaped: every other byte is
    // copied as it is, a run at a time.
    std::array<std::uint8_t, 256> specialBytes_ =
        specialBytesOf(captionCharacters_, headingCharacters_, cellCharacters_);
};
