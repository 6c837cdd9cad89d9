#include "formats/TabularSerializer.h"

#include "formats/SizedRowText.h"
#include "formats/TableRowReader.h"

std::string TabularSerializer::serialize(const Table* table) const
{
    if (!table)
        return {};
    const std::uint64_t columnCount = table->tableSize().columns.value;
    // Every line is written with a line feed behind it; the last one is taken off at the end.
    std::string headingLine;
    if (table->hasHeadings()) {
        for (std::uint64_t column = 1; column <= columnCount; ++column) {
            if (column > 1)
                headingLine += '\t';
            headingLine += table->heading(Index(column)).string();
        }
        headingLine += '\n';
    }
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& out) {
        TableRowReader rows(*table, Index(first), Index(last));
        while (rows.next()) {
            for (std::uint64_t column = 1; column <= columnCount; ++column) {
                if (column > 1)
                    out += '\t';
                rows.cell(Index(column)).appendDisplayText(out);
            }
            out += '\n';
        }
    };
    std::string text = SizedRowText::text(table->tableSize().rows.value, renderRows, headingLine);
    if (!text.empty())
        text.pop_back();
    return text;
}
