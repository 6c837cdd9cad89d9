#include "formats/MarkdownImporter.h"

#include "formats/ImportProgress.h"
#include "formats/MarkdownLines.h"
#include "formats/SourceBytes.h"

#include <algorithm>

ImportedMarkdown MarkdownImporter::importContents(std::string_view text, const TableFactory& tableFactory,
                                                  const ImportOptions& options, MarkdownSource source) const
{
    ImportProgress progress(options.control, text.size());
    const MarkdownLines lines = MarkdownLines::split(text);
    progress.throwIfStopped();
    const std::vector<MarkdownTokenizer::Token> tokens = tokenizer_.tokenize(lines.lines);
    progress.throwIfStopped();
    if (!source.bytes && std::any_of(tokens.begin(), tokens.end(), [](const auto& token) { return token.isTable(); })) {
        source.bytes = SourceBytes::ofText(std::string(text));
        source.textOffset = 0;
    }
    source.text = text;
    ImportedMarkdown imported{MarkdownContents(parser_.parse(tokens, tableFactory, options, progress, &source)),
                              lines.lineEnding};
    progress.finish();
    return imported;
}
