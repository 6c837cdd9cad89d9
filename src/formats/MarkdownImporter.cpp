#include "formats/MarkdownImporter.h"

#include "formats/MarkdownLines.h"

ImportedMarkdown MarkdownImporter::importContents(std::string_view text, const TableFactory& tableFactory) const
{
    const MarkdownLines lines = MarkdownLines::split(text);
    const std::vector<MarkdownTokenizer::Token> tokens = tokenizer_.tokenize(lines.lines);
    return {MarkdownContents(parser_.parse(tokens, tableFactory)), lines.lineEnding};
}
