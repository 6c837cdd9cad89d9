#include "state/ActionText.h"

#include "model/Table.h"

namespace actiontext {

std::string record(std::string_view typeName, std::initializer_list<Field> fields)
{
    std::string text(typeName);
    text += "(";
    bool first = true;
    for (const auto& [name, value] : fields) {
        if (!first)
            text += ", ";
        first = false;
        text += name;
        text += ": ";
        text += value;
    }
    return text + ")";
}

std::string locator(Locator locator) { return record("Locator", {{"rawValue", std::to_string(locator.rawValue)}}); }

std::string area(const Area& area) { return record("Area", {{"origin", area.origin.text()}, {"end", area.end.text()}}); }

std::string table(const Table& table) { return table.tableSize().text() + " table"; }

std::string rowContents(const RowContents& contents) { return contents.debugText(); }

std::string columnContents(const ColumnContents& contents)
{
    const std::optional<Column>& column = contents.column();
    if (!column)
        return "(empty)";
    const std::size_t cells = column->columnData().storedCount();
    return "filled(" + column->heading().debugText() + ", " + std::string(alignmentSymbol(column->alignment())) + ", "
        + std::to_string(cells) + (cells == 1 ? " cell)" : " cells)");
}

std::string optionalRow(const std::optional<Row>& row) { return row ? row->debugText() : "nil"; }

std::string optionalText(const std::optional<std::string>& text) { return text ? "\"" + *text + "\"" : "nil"; }

} // namespace actiontext
