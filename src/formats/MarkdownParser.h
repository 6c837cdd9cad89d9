#pragma once

#include "formats/MarkdownTableContentsFactory.h"
#include "formats/MarkdownTokenizer.h"
#include "formats/TableFactory.h"
#include "model/MarkdownContents.h"
#include "model/RowOrigins.h"

#include <span>
#include <vector>

// The bytes a Markdown text lies in: the tables read from it keep where their lines lie there,
// for saving to copy the lines the user did not change.
struct MarkdownSource {
    std::shared_ptr<const SourceBytes> bytes;
    // The text the tokens' lines point into.
    std::string_view text;
    // Where the text starts in the bytes (after a byte-order mark, say).
    std::uint64_t textOffset = 0;
};

// Turns tokens into the parts of a Markdown document: a text token into its lines, a table
// token into a Markdown table of the variant its pipes give, with its caption unescaped. Each
// table starts at revision 0 of a new version and, given the source, keeps where the lines it
// was read from lie (when the token tells them), each row the line it was read from.
class MarkdownParser {
public:
    // Tells the progress how far it has come once per block of lines, where a stop request ends
    // the reading (ImportCancelled).
    std::vector<MarkdownPart> parse(std::span<const MarkdownTokenizer::Token> tokens, const TableFactory& tableFactory,
                                    const ImportOptions& options, ImportProgress& progress,
                                    const MarkdownSource* source = nullptr) const;

    MarkdownTable makeTable(const MarkdownTokenizer::Token& token, const TableFactory& tableFactory,
                            const ImportOptions& options, ImportProgress* progress = nullptr,
                            const MarkdownSource* source = nullptr) const;

private:
    MarkdownTableContentsFactory tableContentsFactory_;
};
