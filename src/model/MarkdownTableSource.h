#pragma once

#include "model/MarkdownTableVariant.h"
#include "model/Version.h"

#include <optional>
#include <string>

// The lines a table of a Markdown document was read from (its rows, its delimiter row and its
// caption line as they stood, joined with "\n"), and what the table was when read: its
// version, caption and pipe style. While the table still has all three, saving the document
// writes these lines instead of rendering the table again, so a file saved without edits keeps
// its bytes (padding, pipes, escapes, and lines that only look like a table, such as list
// items holding a pipe).
struct MarkdownTableSource {
    std::string lines;
    Version version;
    std::optional<std::string> caption;
    MarkdownTableVariant variant;

    bool hasCaptionLine() const { return caption.has_value(); }
};
