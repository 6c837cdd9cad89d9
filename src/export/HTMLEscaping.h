#pragma once

#include "export/HTMLEntities.h"
#include "formats/Escaping.h"

// Escapes HTML text: the five unsafe characters become entities in every part.
class HTMLEscaping : public Escaping {
public:
    // The characters the strategy reports for every part.
    std::string unsafeCharacters{htmlUnsafeCharacters};

    std::string escapeCaptionCharacters() const override { return unsafeCharacters; }
    std::string escapeHeadingCharacters() const override { return unsafeCharacters; }
    std::string escapeCellCharacters() const override { return unsafeCharacters; }
    std::string escapeCharacters(EscapingPart) const override { return unsafeCharacters; }

    // The entity replacement of the five characters; the part does not matter.
    std::string escape(std::string_view text, EscapingPart) const override { return escapedHTML(text); }
    void appendEscaped(std::string& out, std::string_view text, EscapingPart) const override { appendEscapedHTML(out, text); }
};
