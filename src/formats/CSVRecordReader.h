#pragma once

#include "formats/CSVReader.h"

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// Reads delimited text record by record (see CSVReader for the rules). Records keep all their
// fields: they may be longer or shorter than the first one, which callers take as the header.
// Memory stays within the largest record, whatever the length of the text.
class CSVRecordReader {
public:
    // The text must outlive the reader.
    CSVRecordReader(std::string_view text, char delimiter);

    // The fields of the next record, valid until the next call; none after the last record.
    // Throws CSVParseError.
    std::optional<std::span<const std::string_view>> nextRecord();

private:
    struct UnescapedField {
        std::size_t index;
        std::size_t offset;
        std::size_t length;
    };

    CSVReader reader_;
    std::vector<std::string_view> fields_;
    // The texts of the record's unescaped fields, one after the other.
    std::string unescaped_;
    std::vector<UnescapedField> unescapedFields_;
};
