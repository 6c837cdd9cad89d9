#include "formats/CSVRecordReader.h"

CSVRecordReader::CSVRecordReader(std::string_view text, char delimiter) : reader_(text, delimiter) {}

std::optional<std::span<const std::string_view>> CSVRecordReader::nextRecord()
{
    fields_.clear();
    unescaped_.clear();
    unescapedFields_.clear();
    while (const std::optional<CSVField> field = reader_.nextField()) {
        if (field->unescaped) {
            // The reader reuses its buffer for the next field; the record keeps its own copy.
            unescapedFields_.push_back({fields_.size(), unescaped_.size(), field->text.size()});
            unescaped_.append(field->text);
            fields_.emplace_back();
        } else {
            fields_.push_back(field->text);
        }
        if (field->endsRecord)
            break;
    }
    if (fields_.empty())
        return std::nullopt;
    for (const UnescapedField& field : unescapedFields_)
        fields_[field.index] = std::string_view(unescaped_).substr(field.offset, field.length);
    return std::span<const std::string_view>(fields_);
}
