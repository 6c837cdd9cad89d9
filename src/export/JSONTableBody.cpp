#include "export/JSONTableBody.h"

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
    for (std::uint64_t r = 1; r <= size.rows.value; ++r) {
        object.clear();
        pool.reset();
        for (std::size_t c = 0; c < keys.size(); ++c) {
            auto cell = table.storedCell(Index(c + 1), Index(r));
            if (!cell || cell->isEmpty())
                continue;
            object.assign(keys[c].text, keys[c].ascii, jsonValue(*cell), pool);
        }
        writer.write(object.members());
    }
    writer.finish();
    return out;
}
