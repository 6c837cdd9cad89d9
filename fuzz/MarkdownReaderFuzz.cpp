// Reads any bytes as a Markdown file is opened: decoded, then cut into text and tables.
#include "FuzzSupport.h"

#include "formats/MarkdownImporter.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::optional<std::string> text = fuzz::decodedText(data, size);
    if (!text)
        return 0;
    const ImportedMarkdown imported = MarkdownImporter().importContents(*text, TableFactory());
    // Every table must answer for every cell it claims to have.
    for (const MarkdownTable& table : imported.contents.tables()) {
        const TableSize size = table.tableSize();
        for (std::uint64_t c = 1; c <= size.columns.value; ++c)
            for (std::uint64_t r = 1; r <= size.rows.value; ++r)
                (void)table.cellData(Index(c), Index(r));
    }
    return 0;
}
