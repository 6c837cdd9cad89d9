#include "formats/json/JSONTableText.h"

#include "formats/TableRowReader.h"
#include "formats/json/JSONColumnKeys.h"
#include "formats/json/JSONFlatArrayParser.h"

#include <optional>

namespace json {

namespace {

std::optional<JSONScalarView> scalarOf(const CellRef& cell)
{
    using Kind = CellRef::Kind;
    switch (cell.kind()) {
    case Kind::text:
        return JSONScalarView::makeString(cell.text());
    case Kind::boolean:
        return JSONScalarView::makeBoolean(cell.boolValue());
    case Kind::integer:
        return JSONScalarView::makeInt(cell.intValue());
    case Kind::real:
        return JSONScalarView::makeDouble(cell.doubleValue());
    case Kind::null:
        return JSONScalarView::makeNull();
    case Kind::empty:
        break;
    }
    return std::nullopt;
}

} // namespace

std::string tableText(const Table& table, JSONTraits traits)
{
    TextOutput out;
    writeTableText(table, traits, out);
    return std::move(out.text);
}

void writeTableText(const Table& table, JSONTraits traits, TextOutput& out)
{
    const std::vector<std::string> keys = columnKeys(table);
    JSONArrayWriter writer(traits.prettyPrinted ? PrinterOptions::prettyPrinted() : PrinterOptions(), out.text);
    std::vector<JSONMemberView> members;
    members.reserve(keys.size());
    TableRowReader rows(table);
    while (rows.next()) {
        members.clear();
        for (std::size_t c = 0; c < keys.size(); ++c) {
            if (const auto value = scalarOf(rows.cell(Index(c + 1))))
                members.push_back({keys[c], *value});
        }
        writer.write(members);
        out.pieceDone();
    }
    writer.finish();
    out.finish();
}

} // namespace json
