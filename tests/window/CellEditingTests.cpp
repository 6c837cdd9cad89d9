#include "TableBuilders.h"
#include "presenters/TableViewModel.h"
#include "window/CellEditing.h"

#include <gtest/gtest.h>

#include <random>

namespace {

struct CommitCase {
    const char* name;
    CellData previous;
    CellData kindTemplate;
    std::string text;
    CellCommit::Kind kind;
    CellData stored = CellData::empty();
};

std::ostream& operator<<(std::ostream& out, const CommitCase& c) { return out << c.name; }

class CellCommitTest : public ::testing::TestWithParam<CommitCase> {};

TEST_P(CellCommitTest, StoresWhatTheTextReadsAsInTheTemplatesKind)
{
    const CommitCase& c = GetParam();
    const CellCommit commit = CellCommit::of(c.previous, c.kindTemplate, c.text);
    EXPECT_EQ(commit.kind, c.kind);
    if (c.kind == CellCommit::Kind::store) {
        EXPECT_EQ(commit.value, c.stored) << commit.value.debugText();
    }
}

using K = CellCommit::Kind;

INSTANTIATE_TEST_SUITE_P(
    Cases, CellCommitTest,
    ::testing::Values(
        CommitCase{"text_into_text", CellData::text("a"), CellData::text(""), "b", K::store, CellData::text("b")},
        CommitCase{"unchanged_text_stores_nothing", CellData::text("a"), CellData::text(""), "a", K::nothing},
        CommitCase{"blank_text_on_an_empty_cell_stores_nothing", CellData::empty(), CellData::text(""), "  ", K::nothing},
        CommitCase{"empty_text_on_an_empty_integer_cell_stores_nothing", CellData::empty(), CellData::integer(0), "",
                   K::nothing},
        CommitCase{"empty_cell_takes_its_templates_kind", CellData::empty(), CellData::integer(0), "12", K::store,
                   CellData::integer(12)},
        CommitCase{"null_cell_keeps_null_for_the_text_null", CellData::null(), CellData::text(""), "null", K::nothing},
        CommitCase{"null_cell_takes_typed_text", CellData::null(), CellData::text(""), "abc", K::store,
                   CellData::text("abc")},
        CommitCase{"null_cell_takes_a_typed_number", CellData::null(), CellData::real(0), "2.5", K::store,
                   CellData::real(2.5)},
        CommitCase{"negative_integer", CellData::integer(3), CellData::integer(0), "-5", K::store, CellData::integer(-5)},
        CommitCase{"integer_with_plus_sign", CellData::integer(3), CellData::integer(0), "+7", K::store,
                   CellData::integer(7)},
        CommitCase{"smallest_integer", CellData::integer(3), CellData::integer(0), "-9223372036854775808", K::store,
                   CellData::integer(INT64_MIN)},
        CommitCase{"integer_overflow_is_refused", CellData::integer(3), CellData::integer(0), "9223372036854775808",
                   K::refuse},
        CommitCase{"letters_in_an_integer_are_refused", CellData::integer(3), CellData::integer(0), "12a", K::refuse},
        CommitCase{"sign_inside_an_integer_is_refused", CellData::integer(3), CellData::integer(0), "5-3", K::refuse},
        CommitCase{"comma_is_the_decimal_mark", CellData::real(1), CellData::real(0), "1,5", K::store, CellData::real(1.5)},
        CommitCase{"comma_after_a_point_is_refused", CellData::real(1), CellData::real(0), "2.5,5", K::refuse},
        CommitCase{"second_comma_is_refused", CellData::real(1), CellData::real(0), "1,5,5", K::refuse},
        CommitCase{"comma_with_an_exponent", CellData::real(1), CellData::real(0), "-1,5e2", K::store, CellData::real(-150)},
        CommitCase{"lone_comma_is_refused", CellData::real(1), CellData::real(0), ",", K::refuse},
        CommitCase{"comma_in_an_integer_is_refused", CellData::integer(1), CellData::integer(0), "1,5", K::refuse},
        CommitCase{"negative_exponent_real", CellData::real(1), CellData::real(0), "-2.5e3", K::store,
                   CellData::real(-2500)},
        CommitCase{"real_without_leading_digit", CellData::real(1), CellData::real(0), ".5", K::store, CellData::real(0.5)},
        CommitCase{"overflowing_real_is_refused_not_infinity", CellData::real(1), CellData::real(0), "1e999", K::refuse},
        CommitCase{"lone_point_is_refused", CellData::real(1), CellData::real(0), ".", K::refuse},
        CommitCase{"exponent_without_digits_is_refused", CellData::real(1), CellData::real(0), "1e", K::refuse},
        CommitCase{"emptied_number_is_refused_not_zero", CellData::integer(4), CellData::integer(0), "", K::refuse}));

struct InsertionCase {
    const char* name;
    EditingConfiguration configuration;
    std::u16string inserted;
    std::u16string resultingText;
    bool allowed;
};

std::ostream& operator<<(std::ostream& out, const InsertionCase& c) { return out << c.name; }

class InsertionTest : public ::testing::TestWithParam<InsertionCase> {};

TEST_P(InsertionTest, AllowsOnlyWhatTheConfigurationCanTake)
{
    const InsertionCase& c = GetParam();
    EXPECT_EQ(allowsInsertion(c.configuration, c.inserted, c.resultingText), c.allowed);
}

using E = EditingConfiguration;

INSTANTIATE_TEST_SUITE_P(
    Cases, InsertionTest,
    ::testing::Values(InsertionCase{"anything_into_text", E::text, u"a ,.\u00e9\U0001F525", u"a ,.\u00e9\U0001F525", true},
                      InsertionCase{"digits_into_integer", E::integer, u"0123456789", u"0123456789", true},
                      InsertionCase{"sign_into_integer", E::integer, u"-", u"-", true},
                      InsertionCase{"letter_into_integer", E::integer, u"a", u"1a", false},
                      InsertionCase{"point_into_integer", E::integer, u".", u"1.", false},
                      InsertionCase{"comma_into_integer", E::integer, u",", u"1,", false},
                      InsertionCase{"pasted_mix_into_integer", E::integer, u"12ab", u"12ab", false},
                      InsertionCase{"exponent_into_real", E::real, u"-1.5E+3e", u"-1.5E+3e", true},
                      InsertionCase{"comma_as_the_first_mark", E::real, u",", u"1,", true},
                      InsertionCase{"comma_after_a_point", E::real, u",", u"2.5,", false},
                      InsertionCase{"point_after_a_comma", E::real, u".", u"1,5.", false},
                      InsertionCase{"second_comma", E::real, u",", u"1,5,", false},
                      InsertionCase{"digit_after_two_marks", E::real, u"5", u"1,5,5", true},
                      InsertionCase{"pasted_number_with_two_marks", E::real, u"1,234.5", u"1,234.5", false},
                      InsertionCase{"letter_into_real", E::real, u"x", u"1x", false},
                      InsertionCase{"arabic_digit_into_integer", E::integer, u"\u0663", u"\u0663", false},
                      InsertionCase{"anything_into_boolean", E::boolean, u" ", u" ", false},
                      InsertionCase{"deletion_from_boolean", E::boolean, u"", u"", true}));

// A column of integers with an empty cell below, a boolean column and a column of nothing.
TableViewModel sampleViewModel()
{
    const Table table = tableOf(TableSize(3, 3), {{1, 1, CellData::integer(7)}, {2, 1, CellData::boolean(true)},
                                                  {1, 3, CellData::null()}, {2, 3, CellData::boolean(false)}});
    return TableViewModel::of(table, AlignmentViewModel::left);
}

TEST(CellEditStartTest, EmptyCellOpensAnEditorOfItsTemplatesKindWithoutStoringIt)
{
    const CellEditStart start = CellEditStart::of(sampleViewModel(), {Index(1), Index(2)}, std::nullopt);
    EXPECT_EQ(start.kind, CellEditStart::Kind::openEditor);
    EXPECT_EQ(start.configuration, EditingConfiguration::integer);
    EXPECT_EQ(start.kindTemplate, CellData::integer(0));
    EXPECT_EQ(start.editorText, "");
}

TEST(CellEditStartTest, NullCellIsEditedAsItsTemplatesKindStartingFromItsText)
{
    const CellEditStart start = CellEditStart::of(sampleViewModel(), {Index(1), Index(3)}, std::nullopt);
    EXPECT_EQ(start.kind, CellEditStart::Kind::openEditor);
    EXPECT_EQ(start.configuration, EditingConfiguration::integer);
    EXPECT_EQ(start.editorText, "null");
    EXPECT_EQ(CellCommit::of(start.previous, start.kindTemplate, "null").kind, CellCommit::Kind::nothing);
    EXPECT_EQ(CellCommit::of(start.previous, start.kindTemplate, "4").value, CellData::integer(4));
}

TEST(CellEditStartTest, TypedTextReplacesTheCellsText)
{
    const CellEditStart start = CellEditStart::of(sampleViewModel(), {Index(1), Index(1)}, std::string("5"));
    EXPECT_EQ(start.editorText, "5");
}

TEST(CellEditStartTest, BooleanTogglesInOneChangeAndEmptyBooleanCellBecomesTrue)
{
    const TableViewModel viewModel = sampleViewModel();
    EXPECT_EQ(CellEditStart::of(viewModel, {Index(2), Index(1)}, std::nullopt).toggledValue, CellData::boolean(false));
    EXPECT_EQ(CellEditStart::of(viewModel, {Index(2), Index(1)}, std::string(" ")).kind, CellEditStart::Kind::toggle);
    const CellEditStart empty = CellEditStart::of(viewModel, {Index(2), Index(2)}, std::nullopt);
    EXPECT_EQ(empty.kind, CellEditStart::Kind::toggle);
    EXPECT_EQ(empty.toggledValue, CellData::boolean(true));
}

TEST(CellEditStartTest, LetterTypedIntoBooleanIsRefused)
{
    EXPECT_EQ(CellEditStart::of(sampleViewModel(), {Index(2), Index(1)}, std::string("a")).kind,
              CellEditStart::Kind::refuse);
}

TEST(CellEditStartTest, AKeyAnIntegerCannotTakeOpensNoEditor)
{
    const TableViewModel viewModel = sampleViewModel();
    for (const char* key : {"a", ".", ",", "\xC3\xA9"})
        EXPECT_EQ(CellEditStart::of(viewModel, {Index(1), Index(1)}, std::string(key)).kind, CellEditStart::Kind::refuse) << key;
    for (const char* key : {"7", "-", "+"})
        EXPECT_EQ(CellEditStart::of(viewModel, {Index(1), Index(1)}, std::string(key)).kind, CellEditStart::Kind::openEditor) << key;
    EXPECT_EQ(CellEditStart::of(viewModel, {Index(3), Index(1)}, std::string("a")).kind, CellEditStart::Kind::openEditor)
        << "a column without values is edited as text";
}

TEST(CellEditStartTest, ColumnWithoutValuesEditsAsText)
{
    const CellEditStart start = CellEditStart::of(sampleViewModel(), {Index(3), Index(2)}, std::nullopt);
    EXPECT_EQ(start.configuration, EditingConfiguration::text);
}

// Every finite double's shortest text reads back as itself, and an integer's text as itself.
TEST(CellEditReadingSweep, DisplayTextsOfNumbersReadBack)
{
    std::mt19937_64 random(13);
    std::uniform_real_distribution<double> exponent(-300, 300);
    for (int i = 0; i < 2000; ++i) {
        const double value = std::pow(10.0, exponent(random)) * (i % 2 ? -1 : 1);
        const std::string text = CellData::real(value).displayText();
        ASSERT_EQ(readReal(text), value) << text;
        const auto integer = static_cast<std::int64_t>(random());
        ASSERT_EQ(readInteger(CellData::integer(integer).displayText()), integer);
    }
}

} // namespace
