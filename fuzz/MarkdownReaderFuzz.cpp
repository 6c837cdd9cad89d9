// Reads any bytes as a Markdown file is opened: decoded, then cut into text and tables.
#include "FuzzSupport.h"

#include "formats/MarkdownImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::string> text = fuzz::decodedText(data, size);
    if (!text)
        return 0;
    const ImportedMarkdown imported = MarkdownImporter().importContents(*text, TableFactory(), ImportOptions());
    for (const MarkdownTable& table : imported.contents.tables())
        (void)fuzz::tableTexts(table.table(), true);
    return 0;
}
