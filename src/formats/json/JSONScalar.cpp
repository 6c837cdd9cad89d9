#include "formats/json/JSONScalar.h"

#include "utilities/UnicodeText.h"

namespace json {

namespace {

template <class To, class From>
To convert(const From& scalar)
{
    using Kind = typename From::Kind;
    switch (scalar.kind()) {
    case Kind::boolean:
        return To::makeBoolean(scalar.boolean());
    case Kind::double_:
        return To::makeDouble(scalar.doubleValue());
    case Kind::int_:
        return To::makeInt(scalar.intValue());
    case Kind::string:
        return To::makeString(typename To::TextType(scalar.string()));
    case Kind::null:
        break;
    }
    return To::makeNull();
}

} // namespace

bool operator==(const JSONScalar& a, const JSONScalar& b)
{
    if (a.kind() != b.kind())
        return false;
    switch (a.kind()) {
    case JSONScalar::Kind::boolean:
        return a.boolean() == b.boolean();
    case JSONScalar::Kind::double_:
        return a.doubleValue() == b.doubleValue();
    case JSONScalar::Kind::int_:
        return a.intValue() == b.intValue();
    case JSONScalar::Kind::string:
        return unicode::canonicallyEqual(a.string(), b.string());
    case JSONScalar::Kind::null:
        break;
    }
    return true;
}

JSONScalarView viewOf(const JSONScalar& scalar) { return convert<JSONScalarView>(scalar); }

JSONScalar ownedCopy(const JSONScalarView& scalar) { return convert<JSONScalar>(scalar); }

} // namespace json
