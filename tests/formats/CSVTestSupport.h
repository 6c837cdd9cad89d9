#pragma once

#include "formats/CSVRecordReader.h"

#include <string>
#include <string_view>
#include <vector>

using CSVRecords = std::vector<std::vector<std::string>>;

// Every record of the text, copied out of the reader.
inline CSVRecords readCSVRecords(std::string_view text, char delimiter)
{
    CSVRecords records;
    CSVRecordReader reader(text, delimiter);
    while (const auto record = reader.nextRecord())
        records.emplace_back(record->begin(), record->end());
    return records;
}
