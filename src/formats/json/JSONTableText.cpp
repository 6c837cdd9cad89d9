#include "formats/json/JSONTableText.h"

#include "formats/ParallelRowText.h"
#include "formats/TableRowReader.h"
#include "formats/json/JSONColumnKeys.h"
#include "formats/json/JSONFlatArrayParser.h"

#include <optional>

namespace json {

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

std::string tableText(const Table& table, JSONTraits traits, LineEnds lineEnds)
{
    TextOutput out;
    writeTableText(table, traits, out, lineEnds);
    return std::move(out.text);
}

// The printers lay out their text with line feeds; a string never holds one unescaped, so each
// line feed they write is a line end, written as the file's own after each piece.
void writeTableText(const Table& table, JSONTraits traits, TextOutput& out, LineEnds lineEnds)
{
    const LineEnding lineEnding = lineEnds.lineEnding;
    const PrinterOptions options = traits.prettyPrinted ? PrinterOptions::prettyPrinted() : PrinterOptions();
    const std::size_t openingStart = out.text.size();
    JSONArrayWriter array(options, out.text);
    convertLineFeeds(out.text, openingStart, lineEnding);
    std::vector<std::string> keys = columnKeys(table);
    for (std::string& key : keys)
        key = array.printedKey(key);
    const auto renderRows = [&](std::uint64_t first, std::uint64_t last, std::string& text) {
        const std::size_t blockStart = text.size();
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
        convertLineFeeds(text, blockStart, lineEnding);
    };
    ParallelRowText::write(table.tableSize().rows.value, renderRows, out);
    const std::size_t closingStart = out.text.size();
    array.finish();
    convertLineFeeds(out.text, closingStart, lineEnding);
    if (lineEnds.endsWithLineEnd)
        out.text += lineEndingText(lineEnding);
    out.finish();
}

} // namespace json
