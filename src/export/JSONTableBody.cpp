#include "export/JSONTableBody.h"

#include "formats/TableRowBlocks.h"
#include "formats/json/CanonicalText.h"
#include "formats/json/JSONFlatArrayParser.h"
#include "formats/json/JSONObjectView.h"

namespace {

json::JSONScalarView jsonValue(const CellRef& cell)
{
    using Kind = CellRef::Kind;
    switch (cell.kind()) {
    case Kind::text:
        return json::JSONScalarView::makeString(cell.text());
    case Kind::boolean:
        return json::JSONScalarView::makeBoolean(cell.boolValue());
    case Kind::integer:
        return json::JSONScalarView::makeInt(cell.intValue());
    case Kind::real:
        return json::JSONScalarView::makeDouble(cell.doubleValue());
    case Kind::empty:
    case Kind::null:
        break;
    }
    return json::JSONScalarView::makeNull();
}

struct ColumnKey {
    std::string text;
    bool ascii = true;
};

} // namespace

std::string JSONTableBody::text() const
{
    const TableSize size = table.tableSize();
    std::vector<ColumnKey> keys;
    keys.reserve(size.columns.value);
    for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
        std::string heading = table.heading(Index(c)).string();
        bool ascii = json::isAscii(heading);
        keys.push_back({std::move(heading), ascii});
    }

    json::PrinterOptions printOptions(options.contains(JSONRenderOptions::prettyPrinted) ? 1 : 0);
    std::string out;
    json::JSONArrayWriter writer(printOptions, out);
    json::JSONObjectView object;
    json::JSONTextPool pool;
    TableRowBlocks(table).forEachRow([&](Index, std::span<const CellRef> row) {
        object.clear();
        pool.reset();
        for (std::size_t c = 0; c < row.size(); ++c)
            if (!row[c].isEmpty())
                object.assign(keys[c].text, keys[c].ascii, jsonValue(row[c]), pool);
        writer.write(object.members());
    });
    writer.finish();
    return out;
}
