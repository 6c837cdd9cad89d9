#include "formats/CSVSerializer.h"

#include "formats/CSVRenderer.h"

std::vector<std::string> CSVSerializer::serialize(const Table* table, char delimiter) const
{
    if (!table)
        return {};
    return CSVRenderer(*table, delimiter).lines();
}
