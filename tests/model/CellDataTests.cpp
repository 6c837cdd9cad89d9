#include "ModelTestSupport.h"

#include "model/Cell.h"
#include "model/CellRef.h"
#include "utilities/DoubleText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

using modeltest::integer;
using modeltest::text;

const std::string trueText = "\u2611\uFE0F true";
const std::string falseText = "\u2B1C\uFE0F false";

struct DisplayCase {
    CellData value;
    std::string display;
    std::string debug;
};

TEST(CellData, DisplayAndDebugTexts)
{
    const DisplayCase cases[] = {
        {text("abc"), "abc", "'abc'"},
        {text(""), "", "''"},
        {CellData::boolean(true), trueText, "true"},
        {CellData::boolean(false), falseText, "false"},
        {integer(42), "42", "42i"},
        {integer(-12), "-12", "-12i"},
        {integer(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808", "-9223372036854775808i"},
        {CellData::real(2.5), "2.5", "2.5d"},
        {CellData::real(1.0), "1.0", "1.0d"},
        {CellData::empty(), "", "(Empty)"},
        {CellData::null(), "null", "(null)"},
    };
    for (const DisplayCase& c : cases) {
        EXPECT_EQ(c.value.displayText(), c.display) << c.debug;
        EXPECT_EQ(c.value.debugText(), c.debug);
        // Writers read stored cells without building values; both ways give the same text.
        std::string appended = "> ";
        modeltest::columnOf({{1, c.value}}).storedCell(Index(1))->appendDisplayText(appended);
        EXPECT_EQ(appended, "> " + c.display) << c.debug;
    }
}

TEST(CellData, DoublesShowTheShortestTextThatReadsBack)
{
    const std::pair<double, std::string> cases[] = {
        {3.0, "3.0"},
        {-0.0, "-0.0"},
        {0.0, "0.0"},
        {1e-05, "1e-05"},
        {0.0001, "0.0001"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {std::nan(""), "nan"},
        {0.1, "0.1"},
        {0.5, "0.5"},
        {100.0, "100.0"},
        {-7.25, "-7.25"},
        {1e+100, "1e+100"},
        {123456789012345.0, "123456789012345.0"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {1.5e300, "1.5e+300"},
        {2.5e-10, "2.5e-10"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(CellData::real(value).displayText(), expected);
        if (std::isfinite(value)) {
            EXPECT_EQ(std::strtod(expected.c_str(), nullptr), value) << expected << " does not read back";
        }
    }
}

TEST(CellData, DoubleTextsReadBackExactly)
{
    // Whatever notation a magnitude gets, the digits are enough to read the same double again.
    double value = 1.0 / 3.0;
    for (int step = 0; step < 700; ++step, value *= -7.3) {
        if (!std::isfinite(value))
            value = 1.0 / 7.0;
        const std::string printed = shortestDoubleText(value);
        EXPECT_EQ(std::strtod(printed.c_str(), nullptr), value) << printed;
    }
}

struct ConvertCase {
    CellData before;
    std::string edited;
    CellData after;
};

void PrintTo(const ConvertCase& c, std::ostream* os)
{
    *os << c.before.debugText() << " edited to " << testing::PrintToString(c.edited);
}

class CellDataConverting : public testing::TestWithParam<ConvertCase> {};

TEST_P(CellDataConverting, KeepsTheKindOfTheOldValue)
{
    const CellData result = GetParam().before.converting(GetParam().edited);
    EXPECT_EQ(result.kind(), GetParam().after.kind());
    if (result.kind() == CellData::Kind::real && std::isnan(GetParam().after.doubleValue())) {
        EXPECT_TRUE(std::isnan(result.doubleValue()));
    } else {
        EXPECT_EQ(result, GetParam().after);
    }
}

const CellData anyText = text("old");
const CellData anyBool = CellData::boolean(true);
const CellData anyInt = integer(99);
const CellData anyReal = CellData::real(9.5);

INSTANTIATE_TEST_SUITE_P(Text, CellDataConverting, testing::Values(
    ConvertCase{anyText, "new", text("new")},
    ConvertCase{anyText, "", text("")},
    ConvertCase{anyText, "  padded  ", text("  padded  ")}));

INSTANTIATE_TEST_SUITE_P(Boolean, CellDataConverting, testing::Values(
    ConvertCase{anyBool, trueText, CellData::boolean(true)},
    // The check mark written as U+2611 without the variation selector is a different text.
    ConvertCase{anyBool, "\u2611 true", CellData::boolean(false)},
    ConvertCase{anyBool, "true", CellData::boolean(false)},
    ConvertCase{anyBool, "TRUE", CellData::boolean(false)},
    ConvertCase{anyBool, "1", CellData::boolean(false)},
    ConvertCase{anyBool, trueText + " ", CellData::boolean(false)},
    ConvertCase{CellData::boolean(false), trueText, CellData::boolean(true)},
    ConvertCase{anyBool, falseText, CellData::boolean(false)}));

INSTANTIATE_TEST_SUITE_P(Integer, CellDataConverting, testing::Values(
    ConvertCase{anyInt, "", integer(0)},
    ConvertCase{anyInt, "42", integer(42)},
    ConvertCase{anyInt, "+7", integer(7)},
    ConvertCase{anyInt, "-0", integer(0)},
    ConvertCase{anyInt, " 7", integer(0)},
    ConvertCase{anyInt, "7 ", integer(0)},
    ConvertCase{anyInt, "12.5", integer(0)},
    ConvertCase{anyInt, "1,000", integer(0)},
    ConvertCase{anyInt, "9223372036854775807", integer(std::numeric_limits<std::int64_t>::max())},
    ConvertCase{anyInt, "9223372036854775808", integer(0)},
    ConvertCase{anyInt, "-9223372036854775808", integer(std::numeric_limits<std::int64_t>::min())},
    ConvertCase{anyInt, "-9223372036854775809", integer(0)},
    ConvertCase{anyInt, "+", integer(0)},
    ConvertCase{anyInt, "-", integer(0)},
    ConvertCase{anyInt, "+-5", integer(0)},
    ConvertCase{anyInt, "0x10", integer(0)},
    ConvertCase{anyInt, "007", integer(7)},
    ConvertCase{anyInt, "\xD9\xA3", integer(0)}));

INSTANTIATE_TEST_SUITE_P(Double, CellDataConverting, testing::Values(
    ConvertCase{anyReal, "2.5", CellData::real(2.5)},
    ConvertCase{anyReal, "1e3", CellData::real(1000.0)},
    ConvertCase{anyReal, ".5", CellData::real(0.5)},
    ConvertCase{anyReal, "-.5e1", CellData::real(-5.0)},
    ConvertCase{anyReal, "inf", CellData::real(std::numeric_limits<double>::infinity())},
    ConvertCase{anyReal, "-Infinity", CellData::real(-std::numeric_limits<double>::infinity())},
    ConvertCase{anyReal, "NaN", CellData::real(std::nan(""))},
    ConvertCase{anyReal, "0x1p3", CellData::real(8.0)},
    ConvertCase{anyReal, "", CellData::real(0.0)},
    ConvertCase{anyReal, " 2.5", CellData::real(0.0)},
    ConvertCase{anyReal, "\t2.5", CellData::real(0.0)},
    ConvertCase{anyReal, "\n2.5", CellData::real(0.0)},
    ConvertCase{anyReal, "2.5 ", CellData::real(0.0)},
    ConvertCase{anyReal, "2.5x", CellData::real(0.0)},
    ConvertCase{anyReal, "1,5", CellData::real(0.0)},
    ConvertCase{anyReal, "e5", CellData::real(0.0)},
    ConvertCase{anyReal, "5e-324", CellData::real(5e-324)}));

INSTANTIATE_TEST_SUITE_P(EmptyAndNull, CellDataConverting, testing::Values(
    ConvertCase{CellData::empty(), "   ", CellData::empty()},
    ConvertCase{CellData::empty(), "", CellData::empty()},
    ConvertCase{CellData::empty(), "\t\u00A0\u2003", CellData::empty()},
    ConvertCase{CellData::empty(), " a ", text(" a ")},
    ConvertCase{CellData::empty(), "\n", text("\n")},
    ConvertCase{CellData::null(), "anything", CellData::null()},
    ConvertCase{CellData::null(), "", CellData::null()}));

TEST(CellData, FromTextTreatsBlankAsEmpty)
{
    EXPECT_EQ(CellData::fromText("\t"), CellData::empty());
    EXPECT_EQ(CellData::fromText(""), CellData::empty());
    EXPECT_EQ(CellData::fromText("x "), text("x "));
    EXPECT_EQ(CellData::fromText("\n"), text("\n"));
}

TEST(CellData, EqualityNeedsTheSameKindAndPayload)
{
    EXPECT_EQ(text("\xC3\xA9"), text("e\xCC\x81"));
    EXPECT_NE(text("1"), integer(1));
    EXPECT_NE(text(""), CellData::empty());
    EXPECT_NE(CellData::empty(), CellData::null());
    EXPECT_EQ(CellData::null(), CellData::null());
    EXPECT_EQ(CellData::real(0.0), CellData::real(-0.0));
    EXPECT_NE(CellData::real(std::nan("")), CellData::real(std::nan("")));
    EXPECT_NE(integer(1), CellData::real(1.0));
    EXPECT_NE(CellData::boolean(false), integer(0));
}

TEST(CellData, ClearedAndContent)
{
    const std::pair<CellData, CellData> cleared[] = {
        {text("x"), text("")},
        {CellData::boolean(true), CellData::boolean(false)},
        {integer(5), integer(0)},
        {CellData::real(2.5), CellData::real(0.0)},
        {CellData::empty(), CellData::empty()},
        {CellData::null(), CellData::null()},
    };
    for (const auto& [value, expected] : cleared) {
        EXPECT_EQ(value.cleared(), expected) << value.debugText();
        EXPECT_EQ(value.cleared().kind(), expected.kind()) << value.debugText();
    }
    EXPECT_TRUE(text("").hasContent());
    EXPECT_FALSE(CellData::empty().hasContent());
    EXPECT_FALSE(CellData::null().hasContent());
}

TEST(Cell, SelectionAndDebugText)
{
    Cell cell{text("abc")};
    EXPECT_EQ(cell.debugText(), "'abc'");
    cell.select();
    EXPECT_EQ(cell.debugText(), "'abc'\u2713");
    EXPECT_NE(cell, (Cell{text("abc")}));
    cell.deselect();
    EXPECT_EQ(cell, (Cell{text("abc")}));
    EXPECT_EQ((Cell{integer(42)}.debugText()), "42i");
}

TEST(NewCell, ComparesPlaceAndValue)
{
    const NewCell cell{{Index(2), Index(3)}, text("\xC3\xA9")};
    EXPECT_EQ(cell.column(), Index(2));
    EXPECT_EQ(cell.row(), Index(3));
    EXPECT_EQ(cell, (NewCell{{Index(2), Index(3)}, text("e\xCC\x81")}));
    EXPECT_NE(cell, (NewCell{{Index(3), Index(2)}, text("\xC3\xA9")}));
}

} // namespace
