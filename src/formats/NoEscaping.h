#pragma once

#include "formats/Escaping.h"

// Escapes nothing: delimited text protects its syntax by quoting instead.
class NoEscaping : public Escaping {
public:
    static const NoEscaping& shared()
    {
        static const NoEscaping instance;
        return instance;
    }

    std::string escapeCaptionCharacters() const override { return {}; }
    std::string escapeHeadingCharacters() const override { return {}; }
    std::string escapeCellCharacters() const override { return {}; }

    std::string escape(std::string_view text, EscapingPart) const override { return std::string(text); }
    std::string unescape(std::string_view text, EscapingPart) const override { return std::string(text); }
    void appendEscaped(std::string& out, std::string_view text, EscapingPart) const override { out += text; }
};
