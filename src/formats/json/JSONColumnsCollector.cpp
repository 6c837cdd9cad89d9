#include "formats/json/JSONColumnsCollector.h"

#include "formats/json/CanonicalText.h"

namespace json {

namespace {

void appendCell(ColumnDataBuilder& cells, Index row, const JSONScalarView& value)
{
    using Kind = JSONScalarView::Kind;
    switch (value.kind()) {
    case Kind::boolean:
        cells.appendBoolean(row, value.boolean());
        break;
    case Kind::double_:
        cells.appendReal(row, value.doubleValue());
        break;
    case Kind::int_:
        cells.appendInteger(row, value.intValue());
        break;
    case Kind::string:
        cells.appendText(row, value.string());
        break;
    case Kind::null:
        cells.appendNull(row);
        break;
    }
}

} // namespace

void JSONColumnsCollector::appendRow(const JSONObjectView& object)
{
    const Index row(++rowCount_);
    // Keys in the places the previous object had them: the columns found for those places hold.
    const bool samePlaces = object.repeatsPreviousKeys() && object.size() <= columnAtPosition_.size();
    for (std::size_t position = 0; position < object.size(); ++position) {
        const JSONMemberView& member = object[position];
        const std::size_t column = samePlaces ? columnAtPosition_[position] : columnOf(member.key, position);
        appendCell(columns_[column].cells, row, member.value);
    }
}

std::size_t JSONColumnsCollector::columnOf(std::string_view key, std::size_t position)
{
    if (position < columnAtPosition_.size() && columns_[columnAtPosition_[position]].key == key)
        return columnAtPosition_[position];

    const std::string_view canonical = canonicalForm(key, canonicalStorage_);
    std::size_t column;
    if (const auto found = index_.find(canonical)) {
        column = *found;
    } else {
        column = columns_.size();
        index_.append(canonical);
        columns_.push_back({std::string(key), {}});
    }
    if (position >= columnAtPosition_.size())
        columnAtPosition_.resize(position + 1);
    columnAtPosition_[position] = column;
    return column;
}

std::vector<BuiltColumn> JSONColumnsCollector::build()
{
    std::vector<BuiltColumn> built;
    built.reserve(columns_.size());
    for (Column& column : columns_)
        built.push_back({ColumnHeading::text(std::move(column.key)), Alignment::unspecified, column.cells.build(), rowCount_});
    *this = JSONColumnsCollector();
    return built;
}

} // namespace json
