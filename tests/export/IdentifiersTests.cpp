#include "export/Identifiers.h"

#include <gtest/gtest.h>

namespace {

TEST(IdentifiersTests, Slugged)
{
    struct Case {
        std::string text;
        std::string expected;
    } cases[] = {
        {"First Name", "first-name"},
        {" Net  (EUR) ", "net-eur"},
        {"Größe", "größe"},
        {"--", ""},
        {"", ""},
        {"R&amp;D Costs", "r-amp-d-costs"},
        {"Unit Price (€)", "unit-price"},
        {"Q1 Sales", "q1-sales"},
        {"ΑΒΓ déjà", "αβγ-déjà"},
        {"e\u0301t\u00E9", "e\u0301t\u00E9"}, // combining marks stay
        {"!!!", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(slugged(c.text, "-"), c.expected);
    }
    EXPECT_EQ(slugged("a b", "_"), "a_b");
}

TEST(IdentifiersTests, LatexLabel)
{
    struct Case {
        std::string caption;
        std::string expected;
    } cases[] = {
        {"Sales 2024", "sales-----"},
        {"Q3 Report", "q--report"},
        {"Stock", "stock"},
        {"", ""},
        {"a_b\\c{d}", "a-b-c-d-"},
        {"Größe", "größe"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caption);
        EXPECT_EQ(latexLabel(c.caption), c.expected);
    }
}

} // namespace
