#include "formats/CSVImporter.h"
#include "formats/CSVRenderer.h"
#include "formats/TextDecoding.h"

#include "ByteOrderMarkLookalikes.h"
#include "DelimitedTableSupport.h"

#include <gtest/gtest.h>

#include <random>

namespace {

using namespace delimited;

// Pieces of cell and heading texts that the delimited-text syntax treats specially somewhere.
const std::string_view textPieces[] = {
    "a", "word", "\xC3\xA9", "\xF0\x9F\x98\x80", " ", "  lead", "trail ", ",", ";", "\t", "\"", "\"\"", "\r", "\n",
    "\r\n", "\xC2\xA0", "\xEF\xBB\xBF", "null", "1", "x\"y",
};

class TableGenerator {
public:
    explicit TableGenerator(std::uint64_t seed) : random_(seed) {}

    Table table()
    {
        const std::size_t columns = pick(1, 4);
        const std::size_t rows = pick(0, 6);
        Headings headings;
        for (std::size_t c = 0; c < columns; ++c)
            headings.push_back(pick(0, 4) == 0 ? std::nullopt : std::optional(text()));
        CellRows cells(rows);
        for (auto& row : cells) {
            for (std::size_t c = 0; c < columns; ++c)
                row.push_back(cell());
        }
        return makeTable(headings, cells);
    }

private:
    std::size_t pick(std::size_t low, std::size_t high) { return std::uniform_int_distribution<std::size_t>(low, high)(random_); }

    std::string text()
    {
        std::string text;
        for (std::size_t n = pick(0, 4); n > 0; --n)
            text += textPieces[pick(0, std::size(textPieces) - 1)];
        return text;
    }

    CellData cell()
    {
        switch (pick(0, 9)) {
        case 0: return CellData::integer(std::int64_t(pick(0, 1000)) - 500);
        case 1: return CellData::real(double(pick(0, 1000)) / 8);
        case 2: return CellData::boolean(pick(0, 1) == 1);
        case 3: return CellData::null();
        case 4: return CellData::empty();
        default: return CellData::text(text());
        }
    }

    std::mt19937_64 random_;
};

const TextEncoding encodings[] = {TextEncoding::utf8, TextEncoding::utf8WithByteOrderMark,
                                  TextEncoding::utf16LittleEndian, TextEncoding::utf32BigEndian};

class CSVRoundTrip : public ImportTest, public testing::WithParamInterface<char> {};

// Whatever the writer writes reads back into the same headings and cells, as texts: a column
// without heading comes back with the empty text heading it was written as.
TEST_P(CSVRoundTrip, ReadingWhatWasWrittenGivesTheSameCells)
{
    const char delimiter = GetParam();
    TableGenerator generator(20240601 + std::uint64_t(delimiter));
    for (int n = 0; n < 400; ++n) {
        const Table table = generator.table();
        const TextEncoding encoding = encodings[n % std::size(encodings)];
        const std::string text = CSVRenderer(table, delimiter).text();
        const ImportedCSV imported = CSVImporter().importBytes(encodeText(text, encoding), TableFactory(), options_);
        ASSERT_EQ(tableTexts(imported.table), tableTexts(table)) << "table " << n << " written as\n" << text;
        EXPECT_EQ(imported.encoding, encoding) << "table " << n;
        // A single column gives the heading line no delimiter to find.
        if (table.tableSize().columns.value > 1) {
            EXPECT_EQ(imported.delimiterCharacter, delimiter) << "table " << n << " written as\n" << text;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Delimiters, CSVRoundTrip, testing::Values(',', ';', '\t'), [](const auto& info) {
    return info.param == ',' ? std::string("Comma") : info.param == ';' ? std::string("Semicolon") : std::string("Tab");
});

class CSVHeadingLineRoundTrip : public ImportTest {};

// A first heading that starts with U+FEFF, with characters whose Windows-1252 bytes are a
// byte-order mark, or with U+0000 (after the UTF-16LE mark, the UTF-32LE one), must not be
// taken for one when the saved file is opened again.
TEST_F(CSVHeadingLineRoundTrip, HeadingsThatLookLikeAByteOrderMarkReadBackInTheirEncoding)
{
    for (const ByteOrderMarkLookalike& c : byteOrderMarkLookalikes()) {
        const Table table = makeTable({c.text, "x"}, {{CellData::text("1"), CellData::text("2")}});
        const std::string text = CSVRenderer(table, ',').text();
        for (const TextEncoding encoding : c.encodings) {
            const ImportedCSV imported = CSVImporter().importBytes(encodeText(text, encoding), TableFactory(), options_);
            EXPECT_EQ(tableTexts(imported.table), tableTexts(table)) << testing::PrintToString(text);
            EXPECT_EQ(imported.encoding, encoding) << testing::PrintToString(text);
        }
    }
}

// A heading line that is a form feed (or another line break but CR and LF) is the heading
// line: the delimiter is the one guessed from it, also when the file is opened again.
TEST_F(CSVHeadingLineRoundTrip, AHeadingLineOfAnotherLineBreakKeepsItsDelimiter)
{
    for (const std::string heading : {"\f", "\v", "\xC2\x85", "\xE2\x80\xA8"}) {
        const Table table = makeTable({heading}, {{CellData::text("x\ty;z")}});
        const std::string text = CSVRenderer(table, ',').text();
        const ImportedCSV imported = CSVImporter().importBytes(text, TableFactory(), options_);
        EXPECT_EQ(tableTexts(imported.table), tableTexts(table)) << testing::PrintToString(text);
        EXPECT_EQ(imported.delimiterCharacter, ',') << testing::PrintToString(text);
    }
}

} // namespace
