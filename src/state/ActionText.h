#pragma once

#include "model/Area.h"
#include "model/Column.h"
#include "model/Locator.h"
#include "model/Row.h"

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

class Table;

// The short text forms in which actions appear in the action log. They stay short whatever
// an action carries: a table prints as its size and a column as its heading, alignment and
// number of cells, so that logging an edit of a large table costs next to nothing.
namespace actiontext {

using Field = std::pair<std::string_view, std::string>;

// "Name(first: a, second: b)"; "Name()" without fields.
std::string record(std::string_view typeName, std::initializer_list<Field> fields);
// "Locator(rawValue: 2)"
std::string locator(Locator locator);
// "Area(origin: (#1, #2), end: (#3, #4))"
std::string area(const Area& area);
// "3x4 table"
std::string table(const Table& table);
// "(empty)" or the row's cells: "(#1 = 'a'), (#3 = 42i)" or "(<No Cells>)"
std::string rowContents(const RowContents& contents);
// "(empty)" or "filled(ColumnHeading(Name), <--, 3 cells)"
std::string columnContents(const ColumnContents& contents);
// "nil" or the row's cells
std::string optionalRow(const std::optional<Row>& row);
// "\"abc\"" or "nil"
std::string optionalText(const std::optional<std::string>& text);

} // namespace actiontext
