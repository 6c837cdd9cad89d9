#include "formats/json/JSONScalar.h"

#include <gtest/gtest.h>

#include <cmath>

namespace json {
namespace {

TEST(JSONScalar, equalityFollowsKindThenValue)
{
    struct Case {
        JSONScalar a;
        JSONScalar b;
        bool equal;
    };
    const Case cases[] = {
        {JSONScalar::makeInt(1), JSONScalar::makeDouble(1.0), false},
        {JSONScalar::makeInt(1), JSONScalar::makeInt(1), true},
        {JSONScalar::makeDouble(std::nan("")), JSONScalar::makeDouble(std::nan("")), false},
        {JSONScalar::makeDouble(0.0), JSONScalar::makeDouble(-0.0), true},
        {JSONScalar::makeNull(), JSONScalar::makeNull(), true},
        {JSONScalar::makeBoolean(false), JSONScalar::makeNull(), false},
        {JSONScalar::makeString("true"), JSONScalar::makeBoolean(true), false},
        {JSONScalar::makeString("caf\xC3\xA9"), JSONScalar::makeString("cafe\xCC\x81"), true},
        {JSONScalar::makeString("\xE2\x84\xAA"), JSONScalar::makeString("K"), true}, // Kelvin sign
        {JSONScalar::makeString("a"), JSONScalar::makeString("A"), false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal);
        EXPECT_EQ(c.b == c.a, c.equal);
    }
}

TEST(JSONScalar, viewAndOwnedCopyKeepKindAndValue)
{
    const JSONScalar values[] = {
        JSONScalar::makeBoolean(true), JSONScalar::makeDouble(2.5), JSONScalar::makeInt(-7),
        JSONScalar::makeString("x"), JSONScalar::makeNull(),
    };
    for (const JSONScalar& value : values) {
        const JSONScalarView view = viewOf(value);
        EXPECT_EQ(static_cast<int>(view.kind()), static_cast<int>(value.kind()));
        EXPECT_EQ(ownedCopy(view), value);
    }
}

} // namespace
} // namespace json
