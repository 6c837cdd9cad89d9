#include "formats/CSVRenderer.h"

#include "formats/EscapedTableContents.h"
#include "formats/NoEscaping.h"
#include "formats/ParallelRowText.h"
#include "formats/TableRowReader.h"

#include <algorithm>

CSVRenderer::CSVRenderer(Table table, char cellDelimiter, LineEnds lineEnds)
    : table_(std::move(table)), delimiter_(cellDelimiter), lineEnds_(lineEnds),
      quoting_(cellDelimiter, table_.tableSize().columns.value)
{
}

std::vector<std::string> CSVRenderer::lines() const
{
    std::vector<std::string> lines;
    lines.reserve(table_.tableSize().rows.value + 1);
    lines.push_back(headerLine());
    TableRowReader rows(table_);
    std::string cellText;
    while (rows.next()) {
        std::string& line = lines.emplace_back();
        line.resize(writeRowLine(line, 0, false, rows, cellText));
    }
    return lines;
}

std::string CSVRenderer::headerLine() const
{
    const EscapedTableContents contents(table_);
    std::vector<std::string> headings;
    for (std::uint64_t column = 1; column <= table_.tableSize().columns.value; ++column)
        headings.push_back(contents.escapedHeading(Index(column), NoEscaping::shared()));
    return quoting_.joined(headings, CSVLine::header);
}

std::vector<std::string> CSVRenderer::quotedCells(const std::vector<std::string>& texts, CSVLine line) const
{
    std::vector<std::string> quoted;
    quoted.reserve(texts.size());
    for (const std::string& text : texts)
        quoted.push_back(quotedCell(text, line));
    return quoted;
}

std::string CSVRenderer::quotedCell(std::string_view text, CSVLine line) const { return quoting_.quoted(text, line); }

std::string CSVRenderer::text() const
{
    TextOutput out;
    write(out);
    return std::move(out.text);
}

void CSVRenderer::write(TextOutput& out) const
{
    out.text += headerLine();
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        TableRowReader rows(table_, Index(first), Index(last));
        std::string cellText;
        std::size_t used = text.size();
        while (rows.next())
            used = writeRowLine(text, used, true, rows, cellText);
        text.resize(used);
    };
    ParallelRowText::write(table_.tableSize().rows.value, renderRows, out);
    if (lineEnds_.endsWithLineEnd)
        out.text += lineEndingText(lineEnds_.lineEnding);
    out.finish();
}

// The line is written into out at `used`, where out grows by doubling as needed: the caller
// cuts out to the returned length when it is done. That spares a string append per field.
std::size_t CSVRenderer::writeRowLine(std::string& out, std::size_t used, bool lineEndFirst, const TableRowReader& rows,
                                      std::string& cellText) const
{
    const auto makeRoom = [&](std::size_t bytes) {
        if (out.size() < used + bytes)
            out.resize(std::max(used + bytes, 2 * out.size()));
    };
    if (lineEndFirst) {
        const std::string_view lineEnd = lineEndingText(lineEnds_.lineEnding);
        makeRoom(lineEnd.size());
        used += lineEnd.copy(out.data() + used, lineEnd.size());
    }
    for (std::uint64_t column = 1; column <= table_.tableSize().columns.value; ++column) {
        std::string_view field;
        const CellRef& cell = rows.cell(Index(column));
        // Delimited text escapes nothing, so a text cell is written straight from the storage.
        if (cell.kind() == CellData::Kind::text) {
            field = cell.text();
        } else {
            cellText.clear();
            EscapedTableContents::appendEscapedDisplayText(cellText, cell, NoEscaping::shared());
            field = cellText;
        }
        makeRoom(CSVQuoting::writtenFieldRoom(field) + 1);
        if (column > 1)
            out[used++] = delimiter_;
        used += quoting_.writeField(out.data() + used, field, CSVLine::row);
    }
    return used;
}
