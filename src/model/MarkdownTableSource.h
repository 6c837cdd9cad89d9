#pragma once

#include "model/MarkdownTableVariant.h"
#include "model/Version.h"

#include <optional>
#include <string>

// What a table of a Markdown document was when it was read: its version, caption and pipe style.
// While the table still has all three, saving the document writes the lines it was read from
// (its rows, its delimiter row and its caption line as they stood, which its row origins name)
// instead of rendering the table again, so a file saved without edits keeps its bytes (padding,
// pipes, escapes, and lines that only look like a table, such as list items holding a pipe).
struct MarkdownTableSource {
    Version version;
    std::optional<std::string> caption;
    MarkdownTableVariant variant;

    bool hasCaptionLine() const { return caption.has_value(); }
};
