#include "presenters/TableContentChanges.h"

#include "utilities/Overloaded.h"

namespace {

std::string range(std::int64_t lower, std::int64_t upper)
{
    return "(" + std::to_string(lower) + "..<" + std::to_string(upper) + ")";
}

} // namespace

std::string TableContentChanges::text(const Change& change)
{
    return std::visit(Overloaded{
        [](const AddRows& c) { return "addRows" + range(c.lower, c.upper); },
        [](const RemoveRows& c) { return "removeRows" + range(c.lower, c.upper); },
        [](const Content& c) { return "content(row: " + std::to_string(c.row) + ", column: " + std::to_string(c.column) + ")"; },
        [](const Heading& c) { return "heading(column: " + std::to_string(c.column) + ")"; },
        [](const ColumnCells& c) { return "columnCells(column: " + std::to_string(c.column) + ")"; },
        [](const WholeTable&) { return std::string("wholeTable"); },
    }, change);
}

std::string TableContentChanges::text() const
{
    std::string result = "[";
    for (const Change& change : changes) {
        if (result.size() > 1)
            result += ", ";
        result += text(change);
    }
    return result + "]";
}
