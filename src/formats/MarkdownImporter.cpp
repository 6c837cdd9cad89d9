#include "formats/MarkdownImporter.h"

#include "formats/ImportProgress.h"
#include "formats/MarkdownLines.h"

ImportedMarkdown MarkdownImporter::importContents(std::string_view text, const TableFactory& tableFactory,
                                                  const ImportOptions& options) const
{
    ImportProgress progress(options.control, text.size());
    const MarkdownLines lines = MarkdownLines::split(text);
    progress.throwIfStopped();
    const std::vector<MarkdownTokenizer::Token> tokens = tokenizer_.tokenize(lines.lines);
    progress.throwIfStopped();
    ImportedMarkdown imported{MarkdownContents(parser_.parse(tokens, tableFactory, options, progress)), lines.lineEnding};
    progress.finish();
    return imported;
}
