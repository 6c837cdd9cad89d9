#pragma once

#include "formats/CSVReader.h"
#include "formats/TableFactory.h"
#include "formats/TextColumnsCollector.h"

#include <cstddef>
#include <functional>
#include <vector>

class ImportProgress;

// The fields of the reader's next record (the heading line), as columns headed by their texts.
std::vector<BuiltColumn> readCSVHeadingColumns(CSVReader& reader);

// Reads the reader's records to its end into columns of text cells (see TextColumnsCollector),
// starting with `columnCount` columns. Each field is copied into its column before the reader
// moves on. Once per block of records the progress hears how many bytes have been read, and
// `blockRead` where the reader stands: everything before it is in the columns. Throws
// CSVParseError and ImportCancelled.
TextColumnsCollector readCSVRecords(CSVReader& reader, std::size_t columnCount, ImportProgress& progress,
                                    const std::function<void(std::size_t position)>& blockRead = {});
