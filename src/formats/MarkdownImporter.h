#pragma once

#include "formats/LineEnding.h"
#include "formats/MarkdownParser.h"
#include "formats/MarkdownTokenizer.h"
#include "model/MarkdownContents.h"

#include <string_view>

// A Markdown document as read: its parts (text lines unchanged, tables parsed) with the first
// table selected, and the line end the text used, for writing it back the same way.
struct ImportedMarkdown {
    MarkdownContents contents;
    LineEnding lineEnding = LineEnding::lf;
};

// Reads a whole Markdown text: cuts it into lines (at LF, CR LF and lone CR), groups them
// into text and table tokens and parses the tables. Every text reads; the empty text is one
// text part holding one empty line, and a text without tables gives text parts only.
class MarkdownImporter {
public:
    MarkdownImporter() = default;
    MarkdownImporter(MarkdownTokenizer tokenizer, MarkdownParser parser)
        : tokenizer_(std::move(tokenizer)), parser_(std::move(parser)) {}
    virtual ~MarkdownImporter() = default;

    // Throws ImportCancelled when the options' control asks to stop. The tables keep where they
    // lie in the source's bytes; without a source bytes (the text's, not read from a file), a copy
    // of the text is kept for them.
    virtual ImportedMarkdown importContents(std::string_view text, const TableFactory& tableFactory,
                                            const ImportOptions& options, MarkdownSource source = {}) const;

private:
    MarkdownTokenizer tokenizer_;
    MarkdownParser parser_;
};
