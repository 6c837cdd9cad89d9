#include "model/CellRef.h"

#include "utilities/DoubleText.h"

CellData CellRef::toCellData() const
{
    switch (kind_) {
    case Kind::text: return CellData::text(std::string(text_));
    case Kind::boolean: return CellData::boolean(boolValue());
    case Kind::integer: return CellData::integer(intValue());
    case Kind::real: return CellData::real(doubleValue());
    case Kind::empty: return CellData::empty();
    case Kind::null: return CellData::null();
    }
    return {};
}

void CellRef::appendDisplayText(std::string& out) const
{
    switch (kind_) {
    case Kind::text: out.append(text_); break;
    case Kind::boolean: out.append(boolValue() ? celltext::trueText : celltext::falseText); break;
    case Kind::integer: out.append(std::to_string(intValue())); break;
    case Kind::real: out.append(shortestDoubleText(doubleValue())); break;
    case Kind::empty: break;
    case Kind::null: out.append("null"); break;
    }
}
