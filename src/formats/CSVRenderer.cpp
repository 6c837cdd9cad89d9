#include "formats/CSVRenderer.h"

#include "formats/EscapedTableContents.h"
#include "formats/NoEscaping.h"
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
    forEachRowLine([&](const std::string& line) { lines.push_back(line); });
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
    std::string text = headerLine();
    forEachRowLine([&](const std::string& line) {
        text += '\n';
        text += line;
    });
    return text;
}

template <class Emit> void CSVRenderer::forEachRowLine(Emit&& emit) const
{
    const std::uint64_t columnCount = table_.tableSize().columns.value;
    TableRowReader rows(table_);
    std::string line;
    std::string cellText;
    while (rows.next()) {
        line.clear();
        for (std::uint64_t column = 1; column <= columnCount; ++column) {
            if (column > 1)
                line += delimiter_;
            cellText.clear();
            EscapedTableContents::appendEscapedDisplayText(cellText, rows.cell(Index(column)), NoEscaping::shared());
            quoting_.appendField(line, cellText, CSVLine::row);
        }
        emit(line);
    }
}
