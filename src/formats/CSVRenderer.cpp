#include "formats/CSVRenderer.h"

#include "formats/EscapedTableContents.h"
#include "formats/NoEscaping.h"
#include "formats/ParallelRowText.h"
#include "formats/TableRowReader.h"

CSVRenderer::CSVRenderer(Table table, char cellDelimiter)
    : table_(std::move(table)), delimiter_(cellDelimiter), quoting_(cellDelimiter, table_.tableSize().columns.value)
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
        appendRowLine(line, rows, cellText);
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
        while (rows.next()) {
            text += '\n';
            appendRowLine(text, rows, cellText);
        }
    };
    ParallelRowText::write(table_.tableSize().rows.value, renderRows, out);
    out.finish();
}

void CSVRenderer::appendRowLine(std::string& out, const TableRowReader& rows, std::string& cellText) const
{
    for (std::uint64_t column = 1; column <= table_.tableSize().columns.value; ++column) {
        if (column > 1)
            out += delimiter_;
        const CellRef& cell = rows.cell(Index(column));
        // Delimited text escapes nothing, so a text cell is written straight from the storage.
        if (cell.kind() == CellData::Kind::text) {
            quoting_.appendField(out, cell.text(), CSVLine::row);
            continue;
        }
        cellText.clear();
        EscapedTableContents::appendEscapedDisplayText(cellText, cell, NoEscaping::shared());
        quoting_.appendField(out, cellText, CSVLine::row);
    }
}
