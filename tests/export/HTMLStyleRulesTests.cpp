#include "export/HTMLStyleRules.h"

#include <gtest/gtest.h>

namespace {

TEST(HTMLStyleRulesTests, AlignmentValues)
{
    EXPECT_EQ(cssTextAlign(Alignment::unspecified), "left");
    EXPECT_EQ(cssTextAlign(Alignment::left), "left");
    EXPECT_EQ(cssTextAlign(Alignment::right), "right");
    EXPECT_EQ(cssTextAlign(Alignment::center), "center");
}

TEST(HTMLStyleRulesTests, RulesPerColumnAndAlternatingRows)
{
    struct Case {
        const char* description;
        HTMLStyleRules rules;
        std::string expected;
    } cases[] = {
        {"two columns with alternating rows",
         {"table-sales", {"left", "right"}, true, "white", "#efefef"},
         ".table-sales th:nth-child(1) { text-align: left }\n"
         ".table-sales td:nth-child(1) { text-align: left }\n\n"
         ".table-sales th:nth-child(2) { text-align: right }\n"
         ".table-sales td:nth-child(2) { text-align: right }\n\n"
         ".table-sales tr:nth-child(odd) { background: white }\n"
         ".table-sales tr:nth-child(even) { background: #efefef }\n\n"},
        {"without alternating rows", {"t", {"center"}, false, "white", "#efefef"},
         ".t th:nth-child(1) { text-align: center }\n.t td:nth-child(1) { text-align: center }\n\n"},
        {"no columns", {"t", {}, false, "a", "b"}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(c.rules.text(), c.expected);
    }
}

TEST(HTMLStyleRulesTests, TenthColumnCountsFromOne)
{
    HTMLStyleRules rules{"t", std::vector<std::string>(10, "left"), false, "", ""};
    EXPECT_NE(rules.text().find(".t td:nth-child(10) { text-align: left }\n"), std::string::npos);
    EXPECT_EQ(rules.text().find("nth-child(0)"), std::string::npos);
}

} // namespace
