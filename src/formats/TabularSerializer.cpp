#include "formats/TabularSerializer.h"

#include "formats/TableRowReader.h"

std::string TabularSerializer::serialize(const Table* table) const
{
    if (!table)
        return {};
    const std::uint64_t columnCount = table->tableSize().columns.value;
    std::string text;
    bool firstLine = true;
    auto startLine = [&] {
        if (!firstLine)
            text += '\n';
        firstLine = false;
    };
    if (table->hasHeadings()) {
        startLine();
        for (std::uint64_t column = 1; column <= columnCount; ++column) {
            if (column > 1)
                text += '\t';
            text += table->heading(Index(column)).string();
        }
    }
    TableRowReader rows(*table);
    while (rows.next()) {
        startLine();
        for (std::uint64_t column = 1; column <= columnCount; ++column) {
            if (column > 1)
                text += '\t';
            rows.cell(Index(column)).appendDisplayText(text);
        }
    }
    return text;
}
