// Texts of up to 8 bytes lie in their cell's slot, longer ones in the chunk's text arena: every
// edit that moves, copies or compares cells must keep both kinds, and the border between them.

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace std::string_literals;
using modeltest::ColumnModel;
using modeltest::columnOf;
using modeltest::modelOf;
using modeltest::text;

struct TextCase {
    std::string name;
    std::string text;
};

const std::string longText(300, 'x');

// Rows of a column around the case's text: the text itself in every third row, and between them
// texts of both kinds that differ from row to row, so that a slot read in the wrong place shows.
constexpr std::uint64_t rows = 6000;

CellData cellFor(std::uint64_t row, const std::string& caseText)
{
    if (row % 3 == 0)
        return text(caseText);
    if (row % 3 == 1)
        return text(std::to_string(row)); // up to 4 bytes
    return text("longer than eight bytes, row " + std::to_string(row));
}

ColumnModel modelFor(const std::string& caseText)
{
    ColumnModel model;
    for (std::uint64_t row = 1; row <= rows; ++row)
        model[row] = cellFor(row, caseText);
    return model;
}

ColumnData builtFor(const std::string& caseText)
{
    ColumnDataBuilder builder;
    for (std::uint64_t row = 1; row <= rows; ++row) {
        // Both ways into the builder.
        if (row % 2 == 0)
            builder.appendText(Index(row), cellFor(row, caseText).textValue());
        else
            builder.append(Index(row), cellFor(row, caseText));
    }
    return builder.build();
}

// The same edit, done to the column and to the model of what it should hold.
struct ShortTextEdit {
    std::string name;
    std::function<void(ColumnData&, ColumnModel&, const std::string& caseText)> edit;
};

void shiftModel(ColumnModel& model, std::uint64_t from, std::uint64_t count)
{
    ColumnModel shifted;
    for (const auto& [row, value] : model)
        shifted[row >= from ? row + count : row] = value;
    model = std::move(shifted);
}

const std::vector<ShortTextEdit> edits = {
    {"None", [](ColumnData&, ColumnModel&, const std::string&) {}},
    {"OverwrittenWithALongTextAndBack", [](ColumnData& column, ColumnModel&, const std::string& caseText) {
         for (std::uint64_t row = 3; row <= rows; row += 3)
             column.store(Index(row), text(longText));
         for (std::uint64_t row = 3; row <= rows; row += 3)
             column.store(Index(row), text(caseText));
     }},
    {"LongTextsOverwrittenWithIt", [](ColumnData& column, ColumnModel& model, const std::string& caseText) {
         // The arena's texts all become garbage, so the chunks compact around the short ones.
         for (std::uint64_t row = 2; row <= rows; row += 3) {
             column.store(Index(row), text(caseText));
             model[row] = text(caseText);
         }
     }},
    {"ErasingTheLongTexts", [](ColumnData& column, ColumnModel& model, const std::string&) {
         for (std::uint64_t row = 2; row <= rows; row += 3) {
             column.erase(Index(row));
             model.erase(row);
         }
     }},
    {"ShiftedWithinItsChunk", [](ColumnData& column, ColumnModel& model, const std::string&) {
         column.shiftRows(Index(1000), 3);
         shiftModel(model, 1000, 3);
     }},
    {"ShiftedBeyondOneChunksOffsets", [](ColumnData& column, ColumnModel& model, const std::string&) {
         column.shiftRows(Index(1000), 5'000'000'000ull);
         shiftModel(model, 1000, 5'000'000'000ull);
     }},
    {"StoredIntoAFullChunk", [](ColumnData& column, ColumnModel& model, const std::string& caseText) {
         column.shiftRows(Index(1000), 1);
         shiftModel(model, 1000, 1);
         column.store(Index(1000), text(caseText));
         model[1000] = text(caseText);
     }},
    {"StoredBeforeTheFirstChunk", [](ColumnData& column, ColumnModel& model, const std::string& caseText) {
         // The first chunk has room, so its base moves down and its cells' offsets up.
         column.erase(Index(1));
         column.erase(Index(2));
         model.erase(1);
         model.erase(2);
         column.shiftRows(Index(1), 5);
         shiftModel(model, 1, 5);
         column.store(Index(2), text(caseText));
         model[2] = text(caseText);
     }},
    {"RowRemoved", [](ColumnData& column, ColumnModel& model, const std::string&) {
         for (std::uint64_t at : {4000, 2049, 3}) {
             column.removeRow(Index(at));
             ColumnModel removed;
             for (const auto& [row, value] : model)
                 if (row != at)
                     removed[row > at ? row - 1 : row] = value;
             model = std::move(removed);
         }
     }},
    {"CutOut", [](ColumnData& column, ColumnModel& model, const std::string&) {
         column.cutout(Index(700), Index(3001));
         ColumnModel kept;
         for (const auto& [row, value] : model)
             if (row >= 700 && row <= 3001)
                 kept[row - 699] = value;
         model = std::move(kept);
     }},
};

void PrintTo(const TextCase& textCase, std::ostream* out) { *out << textCase.name; }
void PrintTo(const ShortTextEdit& edit, std::ostream* out) { *out << edit.name; }

class ColumnDataShortText : public testing::TestWithParam<std::tuple<TextCase, ShortTextEdit>> {};

TEST_P(ColumnDataShortText, ReadsBackAfterTheEdit)
{
    const auto& [textCase, edit] = GetParam();
    ColumnModel model = modelFor(textCase.text);
    for (ColumnData column : {builtFor(textCase.text), columnOf(model)}) {
        ColumnModel expected = model;
        // A copy shares the chunks; what it reads must stay as it was through the edit.
        const ColumnData copy = column;
        const std::optional<CellRef> sharedCell = copy.storedCell(Index(999));
        edit.edit(column, expected, textCase.text);

        EXPECT_EQ(modelOf(column), expected);
        EXPECT_TRUE(column == columnOf(expected));
        EXPECT_EQ(modelOf(copy), model);
        ASSERT_TRUE(sharedCell);
        EXPECT_EQ(sharedCell->text(), textCase.text);
        // Every text read in place: its bytes, not only an equal value.
        for (const auto& [row, value] : expected) {
            auto cell = column.storedCell(Index(row));
            ASSERT_TRUE(cell) << row;
            ASSERT_EQ(cell->text(), value.textValue()) << row;
        }
    }
}

const TextCase textCases[] = {
    {"Empty", ""},
    {"OneByte", "a"},
    {"SevenBytes", "1234567"},
    {"EightBytes", "12345678"},
    {"NineBytes", "123456789"},
    {"Long", longText},
    {"EightBytesOfFourLetters", "ÆøÅü"},
    {"NineBytesOfThreeLetters", "€€€"},
    {"NulInside", "a\0b"s},
    {"EightNuls", std::string(8, '\0')},
    {"NineNuls", std::string(9, '\0')},
    {"EndsInNul", "abc\0"s},
};

INSTANTIATE_TEST_SUITE_P(Cases, ColumnDataShortText, testing::Combine(testing::ValuesIn(textCases), testing::ValuesIn(edits)),
                         [](const auto& info) { return std::get<0>(info.param).name + "_" + std::get<1>(info.param).name; });

TEST(ColumnDataShortText, TextsDifferingOnlyInLengthOrLastByteAreUnequal)
{
    // A short text's slot holds zero bytes after it: the length alone tells "abc" from "abc\0".
    const std::vector<std::string> texts = {"", "\0"s, "abc", "abc\0"s, "1234567", "12345678", "123456789", "12345679",
                                            std::string(8, '\0'), std::string(9, '\0')};
    for (const std::string& a : texts) {
        for (const std::string& b : texts) {
            ColumnData x = columnOf({{1, text(a)}}), y = columnOf({{1, text(b)}});
            EXPECT_EQ(x == y, a == b) << modeltest::text(a).debugText() << " against " << modeltest::text(b).debugText();
        }
    }
}

TEST(ColumnDataShortText, CanonicallyEquivalentTextsAcrossTheBorderAreEqual)
{
    // "é" composed is 2 bytes, decomposed 3: the same text, 8 bytes in the slot and 9 in the arena.
    const std::string composed = "abcdef\xC3\xA9", decomposed = "abcdefe\xCC\x81";
    ASSERT_EQ(composed.size(), 8u);
    ASSERT_EQ(decomposed.size(), 9u);
    EXPECT_TRUE(columnOf({{1, text(composed)}}) == columnOf({{1, text(decomposed)}}));
}

} // namespace
