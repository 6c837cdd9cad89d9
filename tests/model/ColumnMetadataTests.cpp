#include "model/ColumnMetadata.h"

#include <gtest/gtest.h>

namespace {

struct DelimiterCase {
    std::string cell;
    Alignment alignment;
};

void PrintTo(const DelimiterCase& c, std::ostream* os) { *os << testing::PrintToString(c.cell); }

class AlignmentFromDelimiter : public testing::TestWithParam<DelimiterCase> {};

TEST_P(AlignmentFromDelimiter, ReadsTheColons)
{
    EXPECT_EQ(alignmentFromMarkdownDelimiter(GetParam().cell), GetParam().alignment);
}

INSTANTIATE_TEST_SUITE_P(Cells, AlignmentFromDelimiter, testing::Values(
    DelimiterCase{":---", Alignment::left},
    DelimiterCase{"---:", Alignment::right},
    DelimiterCase{":---:", Alignment::center},
    DelimiterCase{"---", Alignment::unspecified},
    DelimiterCase{" :-: ", Alignment::center},
    DelimiterCase{"\t:--\u00A0", Alignment::left},
    DelimiterCase{"\u2003--:\u3000", Alignment::right},
    DelimiterCase{":", Alignment::unspecified},
    DelimiterCase{"::", Alignment::unspecified},
    DelimiterCase{":::", Alignment::unspecified},
    DelimiterCase{"::-", Alignment::unspecified},
    DelimiterCase{"-::", Alignment::unspecified},
    DelimiterCase{":x", Alignment::left},
    DelimiterCase{"x:", Alignment::right},
    DelimiterCase{"", Alignment::unspecified},
    DelimiterCase{"   ", Alignment::unspecified},
    // Line breaks are not whitespace here, so they keep the colon away from the end.
    DelimiterCase{":--:\n", Alignment::left},
    DelimiterCase{":\u00E9", Alignment::left},
    DelimiterCase{"\u00E9:", Alignment::right}));

TEST(Alignment, RawValues)
{
    const std::pair<std::int64_t, std::optional<Alignment>> cases[] = {
        {-1, Alignment::unspecified}, {0, std::nullopt}, {1, Alignment::left},
        {2, Alignment::right}, {3, Alignment::center}, {4, std::nullopt}, {-99, std::nullopt},
    };
    for (const auto& [raw, alignment] : cases) {
        EXPECT_EQ(alignmentFromRaw(raw), alignment) << raw;
        if (alignment) {
            EXPECT_EQ(static_cast<std::int64_t>(*alignment), raw);
        }
    }
}

TEST(Alignment, DebugTextsAndSymbols)
{
    const std::tuple<Alignment, std::string, std::string> cases[] = {
        {Alignment::unspecified, "Alignment.unspecified", "<?>"},
        {Alignment::left, "Alignment.left", "<--"},
        {Alignment::right, "Alignment.right", "-->"},
        {Alignment::center, "Alignment.center", "<->"},
    };
    for (const auto& [alignment, debug, symbol] : cases) {
        EXPECT_EQ(debugText(alignment), debug);
        EXPECT_EQ(alignmentSymbol(alignment), symbol);
    }
}

TEST(ColumnHeading, NoneAndTheEmptyTextDiffer)
{
    const ColumnHeading none = ColumnHeading::none();
    const ColumnHeading emptyText = ColumnHeading::text("");
    EXPECT_NE(none, emptyText);
    EXPECT_EQ(none.string(), "");
    EXPECT_EQ(emptyText.string(), "");
    EXPECT_TRUE(emptyText.isText());
    EXPECT_TRUE(none.isNone());
    EXPECT_EQ(ColumnHeading::text("a"), ColumnHeading::text("a"));
    EXPECT_NE(ColumnHeading::text("a"), ColumnHeading::text("A"));
    EXPECT_EQ(none.debugText(), "ColumnHeading((none))");
    EXPECT_EQ(ColumnHeading::text("Name").debugText(), "ColumnHeading(Name)");
}

TEST(ColumnHeading, ReplacingAndFillingNone)
{
    const ColumnHeading a = ColumnHeading::text("A"), b = ColumnHeading::text("B");
    EXPECT_EQ(a.replacingNone(b), a);
    EXPECT_EQ(ColumnHeading::none().replacingNone(b), b);
    EXPECT_EQ(ColumnHeading::none().replacingNone(ColumnHeading::none()), ColumnHeading::none());
    ColumnHeading filled = ColumnHeading::none();
    filled.fillNone(b);
    EXPECT_EQ(filled, b);
    filled.fillNone(a);
    EXPECT_EQ(filled, b);
}

TEST(ColumnMetadata, DefaultHasNoHeading)
{
    ColumnMetadata metadata;
    EXPECT_FALSE(metadata.hasHeading());
    EXPECT_EQ(metadata.alignment, Alignment::unspecified);
    metadata.heading = ColumnHeading::text("");
    EXPECT_TRUE(metadata.hasHeading());
}

} // namespace
