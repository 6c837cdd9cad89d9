// Reads a Markdown file, writes the document back with every table rendered (padded and
// unpadded) and as saving does (tables as read), in the file's encoding, and reads that again:
// the second reading must give the same parts, the same text lines and tables of the same
// contents, caption and pipe style, and writing it must give the same text.
#include "FuzzSupport.h"

#include "formats/FragmentedMarkdownRowStream.h"
#include "formats/MarkdownEscaping.h"
#include "formats/MarkdownImporter.h"
#include "formats/TextDecoding.h"
#include "formats/serializers/MarkdownSerializer.h"

namespace {

// Saving writes the tables still as read as the lines they were read from; rendering writes
// every table anew.
enum class Writing { rendered, renderedUnpadded, saved };

std::string written(const ImportedMarkdown& imported, Writing writing)
{
    std::string text;
    bool first = true;
    const auto sink = [&](std::string_view line) {
        if (!first)
            text.append(lineEndingText(imported.lineEnding));
        first = false;
        text.append(line);
    };
    if (writing != Writing::saved) {
        FragmentedMarkdownRowStream(imported.contents.parts(), writing == Writing::renderedUnpadded).writeLines(sink);
        return text;
    }
    TableSequence sequence(imported.contents);
    const Document document = sequence.hasTables() ? Document::tableSequence(std::move(sequence))
                                                   : Document::noTable(std::move(sequence));
    MarkdownSerializer().writeDocument(document, false, sink);
    return text;
}

std::string describe(const ImportedMarkdown& imported)
{
    std::string out = "line end " + std::to_string(int(imported.lineEnding)) + "\n";
    for (const MarkdownPart& part : imported.contents.parts()) {
        if (!part.isTable()) {
            out += "text part of " + std::to_string(part.lines().size()) + " lines\n";
            continue;
        }
        const MarkdownTable& table = part.table();
        out += "table, variant " + std::to_string(table.variant().rawValue) + ", caption " +
               (table.caption() ? "[" + *table.caption() + "]" : std::string("(none)")) + "\n";
        for (std::uint64_t c = 1; c <= table.tableSize().columns.value; ++c)
            out += "alignment " + std::to_string(c) + ": " + std::to_string(int(table.alignment(Index(c)))) + "\n";
        out += fuzz::tableTexts(table.table(), true);
    }
    return out;
}

std::string breakingLines(std::string_view text)
{
    std::string out;
    appendBreakingLines(out, text);
    return out;
}

// The writer's line-break rule: a line break inside a cell, heading or caption (VT, FF, NEL, LS
// or PS: the reader cuts lines at the others) is rendered as "<br>", which reads back as that
// text by design - "| x\fy |" comes back as "x<br>y". The table as it is expected back from a
// rendering; saving writes an unchanged table as the lines it was read from, breaks and all.
Table asWritten(Table table)
{
    const TableSize size = table.tableSize();
    for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
        const Index column(c);
        if (table.heading(column).isText())
            table.setColumnMetadata(column, ColumnHeading::text(breakingLines(table.heading(column).string())), table.alignment(column));
        for (std::uint64_t r = 1; r <= size.rows.value; ++r) {
            const CellData cell = table.cellData(column, Index(r));
            if (cell.isText())
                table.changeCell({{column, Index(r)}, CellData::text(breakingLines(cell.textValue()))});
        }
    }
    if (table.caption())
        table.setCaption(breakingLines(*table.caption()));
    return table;
}

bool samePart(const MarkdownPart& first, const MarkdownPart& second, Writing writing)
{
    if (first.isTable() != second.isTable())
        return false;
    if (!first.isTable())
        return first.lines() == second.lines();
    const Table expected = writing == Writing::saved ? first.table().table() : asWritten(first.table().table());
    return tableContentsEqual(expected, second.table().table()) && expected.caption() == second.table().caption() &&
           first.table().variant() == second.table().variant();
}

bool sameDocument(const ImportedMarkdown& a, const ImportedMarkdown& b, Writing writing)
{
    const auto& partsA = a.contents.parts();
    const auto& partsB = b.contents.parts();
    if (partsA.size() != partsB.size())
        return false;
    for (std::size_t i = 0; i < partsA.size(); ++i)
        if (!samePart(partsA[i], partsB[i], writing))
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    DecodedText input;
    try {
        input = decodeText(fuzz::bytes(data, size));
    } catch (const TextDecodingError&) {
        return 0;
    }
    const MarkdownImporter importer;
    const ImportedMarkdown first = importer.importContents(input.text, TableFactory(), ImportOptions());
    for (const Writing writing : {Writing::rendered, Writing::renderedUnpadded, Writing::saved}) {
        const std::string text = written(first, writing);
        // Saved in the file's encoding and opened again as any file is.
        const std::string bytes = encodeText(text, input.encoding);
        const std::optional<TextEncoding> encoding = fuzz::expectedEncoding(input.encoding, bytes);
        if (!encoding)
            continue;
        const DecodedText reopened = decodeText(bytes);
        const ImportedMarkdown second = importer.importContents(reopened.text, TableFactory(), ImportOptions());
        // A text of one line has no line end to tell, and is read as LF.
        const bool lineEndKnown = text.find_first_of("\r\n") != std::string::npos;
        if (!sameDocument(first, second, writing) || (lineEndKnown && first.lineEnding != second.lineEnding) ||
            reopened.encoding != *encoding)
            fuzz::readingsDiffer("document", text, describe(first) + std::string(textEncodingName(input.encoding)),
                                 describe(second) + std::string(textEncodingName(reopened.encoding)));
        const std::string again = written(second, writing);
        if (again != text)
            fuzz::readingsDiffer("written text", text, again, "");
    }
    return 0;
}
