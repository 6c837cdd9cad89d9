#include "formats/json/JSONTableText.h"

#include "formats/ParallelRowText.h"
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
    const PrinterOptions options = traits.prettyPrinted ? PrinterOptions::prettyPrinted() : PrinterOptions();
    JSONArrayWriter array(options, out.text);
    std::vector<std::string> keys = columnKeys(table);
    for (std::string& key : keys)
        key = array.printedKey(key);
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        JSONArrayWriter writer(options, text, first > 1);
        std::vector<JSONMemberView> members;
        members.reserve(keys.size());
        TableRowReader rows(table, Index(first), Index(last));
        while (rows.next()) {
            members.clear();
            for (std::size_t c = 0; c < keys.size(); ++c) {
                if (const auto value = scalarOf(rows.cell(Index(c + 1))))
                    members.push_back({keys[c], *value});
            }
            writer.writeWithPrintedKeys(members);
        }
    };
    ParallelRowText::write(table.tableSize().rows.value, renderRows, out);
    array.finish();
    out.finish();
}

} // namespace json
