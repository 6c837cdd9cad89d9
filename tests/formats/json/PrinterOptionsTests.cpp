#include "formats/json/PrinterOptions.h"

#include <gtest/gtest.h>

namespace json {
namespace {

TEST(PrinterOptions, prettyPrintingIsBitZero)
{
    EXPECT_TRUE(PrinterOptions(3).isPrettyPrinted());
    EXPECT_FALSE(PrinterOptions(2).isPrettyPrinted());
    EXPECT_FALSE(PrinterOptions().isPrettyPrinted());
    EXPECT_TRUE(PrinterOptions({PrinterOptions(2), PrinterOptions::prettyPrinted()}).isPrettyPrinted());
    EXPECT_EQ(PrinterOptions::prettyPrinted().rawValue, 1u);
    EXPECT_EQ(PrinterOptions::prettyPrinted().defaultIndentation, "  ");
    EXPECT_EQ(PrinterOptions::prettyPrinted().indentation, "");
}

TEST(PrinterOptions, equalityAndSetOperationsLookAtTheBitsAlone)
{
    PrinterOptions indented(1);
    indented.indentation = "    ";
    indented.defaultIndentation = "\t";
    EXPECT_EQ(indented, PrinterOptions(1));

    const PrinterOptions results[] = {
        indented.united(PrinterOptions(2)),
        indented.intersection(PrinterOptions(1)),
        indented.symmetricDifference(PrinterOptions(2)),
        indented.subtracting(PrinterOptions(2)),
    };
    for (const PrinterOptions& result : results) {
        EXPECT_EQ(result.indentation, "");
        EXPECT_EQ(result.defaultIndentation, "  ");
    }
    EXPECT_EQ(results[0].rawValue, 3u);
    EXPECT_EQ(results[2].rawValue, 3u);
    EXPECT_EQ(results[3].rawValue, 1u);
}

TEST(PrinterOptions, insertKeepsTheTextsOfASetThatAlreadyHoldsTheOption)
{
    PrinterOptions options(1);
    options.indentation = "  ";
    const auto [inserted, member] = options.insert(PrinterOptions(1));
    EXPECT_FALSE(inserted);
    EXPECT_EQ(member.rawValue, 1u);
    EXPECT_EQ(options.indentation, "  ");

    EXPECT_TRUE(options.insert(PrinterOptions(4)).first);
    EXPECT_EQ(options.rawValue, 5u);
    EXPECT_EQ(options.indentation, "");

    EXPECT_EQ(options.remove(PrinterOptions(2)), std::nullopt);
    EXPECT_EQ(options.remove(PrinterOptions(6))->rawValue, 4u);
    EXPECT_EQ(options.rawValue, 1u);
    EXPECT_EQ(options.update(PrinterOptions(2)), std::nullopt);
    EXPECT_EQ(options.rawValue, 3u);
    EXPECT_TRUE(PrinterOptions(1).isSubset(options));
    EXPECT_TRUE(options.isSuperset(PrinterOptions(2)));
    EXPECT_TRUE(PrinterOptions(4).isDisjoint(options));
    EXPECT_TRUE(PrinterOptions().isEmpty());
}

TEST(PrinterOptions, eachNestingLevelAddsOneIndentationStep)
{
    const PrinterOptions twice = PrinterOptions::prettyPrinted().indented().indented();
    EXPECT_EQ(twice.indentation, "    ");
    EXPECT_EQ(twice.defaultIndentation, "  ");
    EXPECT_EQ(twice.rawValue, 1u);
}

} // namespace
} // namespace json
