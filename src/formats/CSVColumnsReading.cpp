#include "formats/CSVColumnsReading.h"

#include "formats/ImportProgress.h"

std::vector<BuiltColumn> readCSVHeadingColumns(CSVReader& reader)
{
    std::vector<BuiltColumn> columns;
    while (const std::optional<CSVField> field = reader.nextField()) {
        columns.push_back({ColumnHeading::text(std::string(field->text)), Alignment::unspecified, {}, 0});
        if (field->endsRecord)
            break;
    }
    return columns;
}

TextColumnsCollector readCSVRecords(CSVReader& reader, std::size_t columnCount, ImportProgress& progress,
                                    const std::function<void(std::size_t position)>& blockRead)
{
    TextColumnsCollector collector(columnCount);
    std::size_t records = 0;
    std::size_t reportedTo = reader.position();
    while (const std::optional<CSVField> field = reader.nextField()) {
        collector.appendField(field->text);
        if (!field->endsRecord)
            continue;
        collector.endRow();
        if (++records % ImportProgress::blockRows != 0)
            continue;
        const std::size_t position = reader.position();
        progress.advance(position - reportedTo);
        reportedTo = position;
        if (blockRead)
            blockRead(position);
    }
    return collector;
}
