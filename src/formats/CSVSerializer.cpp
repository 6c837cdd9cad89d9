#include "formats/CSVSerializer.h"

#include "formats/CSVRenderer.h"

std::vector<std::string> CSVSerializer::serialize(const Table* table, char delimiter) const
{
    if (!table)
        return {};
    return CSVRenderer(*table, delimiter).lines();
}

void CSVSerializer::write(const Table* table, char delimiter, LineEnds lineEnds, TextOutput& out) const
{
    if (table)
        CSVRenderer(*table, delimiter, lineEnds).write(out);
    else
        out.finish();
}

void CSVSerializer::writeKeepingSource(const Table* table, char delimiter, LineEnds lineEnds, TextOutput& out) const
{
    if (!table) {
        out.finish();
        return;
    }
    const CSVRenderer renderer(*table, delimiter, lineEnds);
    if (!renderer.writeKeepingSource(out))
        renderer.write(out);
}
