#pragma once

#include "formats/MarkdownTableContentsFactory.h"
#include "formats/MarkdownTokenizer.h"
#include "formats/TableFactory.h"
#include "model/MarkdownContents.h"

#include <span>
#include <vector>

// Turns tokens into the parts of a Markdown document: a text token into its lines, a table
// token into a Markdown table of the variant its pipes give, with its caption unescaped. Each
// table starts at revision 0 of a new version and keeps the lines it was read from (when the
// token tells them) for saving it unchanged.
class MarkdownParser {
public:
    // Tells the progress how far it has come once per block of lines, where a stop request ends
    // the reading (ImportCancelled).
    std::vector<MarkdownPart> parse(std::span<const MarkdownTokenizer::Token> tokens, const TableFactory& tableFactory,
                                    const ImportOptions& options, ImportProgress& progress) const;

    MarkdownTable makeTable(const MarkdownTokenizer::Token& token, const TableFactory& tableFactory,
                            const ImportOptions& options, ImportProgress* progress = nullptr) const;

private:
    MarkdownTableContentsFactory tableContentsFactory_;
};
