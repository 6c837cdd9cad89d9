#include "urlcommands/URLComponents.h"

#include <gtest/gtest.h>

namespace {

TEST(URLComponents, SplitsTheURLIntoItsDecodedParts)
{
    const auto components = URLComponents::parse("Coravelle://u@Open:1/a%20b//c/?x=1&x=%32&y#frag");
    ASSERT_TRUE(components);
    EXPECT_EQ(components->scheme, "Coravelle");
    EXPECT_EQ(components->host, "Open");
    EXPECT_EQ(components->pathComponents, (std::vector<std::string>{"a b", "c"}));
    // Items stay in URL order, duplicates included.
    EXPECT_EQ(components->queryItems,
              (std::vector<QueryItem>{{"x", "1"}, {"x", "2"}, {"y", std::nullopt}}));
}

TEST(URLComponents, AURLWithoutAuthorityHasNoHost)
{
    const auto components = URLComponents::parse("mailto:someone@example.org");
    ASSERT_TRUE(components);
    EXPECT_EQ(components->host, std::nullopt);
    EXPECT_EQ(components->pathComponents, std::vector<std::string>{"someone@example.org"});
    EXPECT_EQ(components->queryItems, std::nullopt);
}

} // namespace
