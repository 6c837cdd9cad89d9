#include "formats/json/JSONTraits.h"

#include "formats/json/JSONParseError.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace json {
namespace {

TEST(JSONTraits, whitespaceRightAfterTheFirstBracketMeansPrettyPrinted)
{
    const std::pair<std::string, std::optional<bool>> cases[] = {
        {"[{", false},
        {"[]", false},
        {"[\n  {", true},
        {"[ {", true},
        {"[\xC2\xA0{", true},
        {"{}", false},
        {"{\n}", true},
        // Whitespace and a byte-order mark before the bracket are skipped; the
        // layout is decided on what follows the bracket.
        {" [{}]", false},
        {"\n[\n{}]", true},
        {"\xEF\xBB\xBF[{}]", false},
        {"\xEF\xBB\xBF[\n\n]", true},
        // Refused: nothing to read, no bracket, or nothing after the bracket.
        {"", std::nullopt},
        {"\xEF\xBB\xBF", std::nullopt},
        {"   ", std::nullopt},
        {"x[", std::nullopt},
        {"\"[\"", std::nullopt},
        {"[", std::nullopt},
        {"[\n", std::nullopt},
        {" [ \n ", std::nullopt},
    };
    for (const auto& [document, pretty] : cases) {
        if (pretty)
            EXPECT_EQ(traitsFromJSON(document).prettyPrinted, *pretty) << document;
        else
            EXPECT_THROW(traitsFromJSON(document), JSONParseError) << document;
    }
}

} // namespace
} // namespace json
