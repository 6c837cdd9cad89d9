#include "formats/FragmentedMarkdownRowStream.h"
#include "formats/MarkdownImporter.h"
#include "formats/MarkdownLines.h"
#include "formats/MarkdownSyntax.h"
#include "formats/NormalizeMarkdownTable.h"
#include "formats/TextDecoding.h"

#include "ByteOrderMarkLookalikes.h"

#include <gtest/gtest.h>

#include <cctype>
#include <random>

namespace {

// The printable ASCII characters other than letters, digits and the space.
std::string asciiPunctuation()
{
    std::string characters;
    for (char c = '!'; c <= '~'; ++c)
        if (!std::isalnum(static_cast<unsigned char>(c)))
            characters += c;
    return characters;
}

// Random tables of text cells as a writer may meet them: no line breaks and no white space at
// either end of a cell, but pipes, backslashes (also next to any ASCII punctuation character),
// brackets, backticks, markup, hyphens and colons anywhere, cells that look like delimiter
// cells or bracketed texts or that open a block at the start of a line, absent cells, and text
// of other scripts.
class TableGenerator {
public:
    explicit TableGenerator(std::uint64_t seed) : random_(seed) {}

    Table table()
    {
        const std::uint64_t columns = 1 + below(4);
        const std::uint64_t rows = below(6);
        Table table(TableSize(columns, rows), std::unordered_map<Coordinates, CellData>{});
        for (std::uint64_t c = 1; c <= columns; ++c)
            table.setColumnMetadata(Index(c), heading(), alignment());
        for (std::uint64_t r = 1; r <= rows; ++r)
            for (std::uint64_t c = 1; c <= columns; ++c)
                if (below(10) >= 3)
                    table.changeCell({{Index(c), Index(r)}, CellData::text(cellText())});
        if (below(2) == 0)
            table.setCaption(captionText());
        return table;
    }

private:
    std::uint64_t below(std::uint64_t n) { return random_() % n; }

    std::string pick(const std::vector<std::string>& choices) { return choices[below(choices.size())]; }

    std::string cellText()
    {
        static const std::vector<std::string> whole = {"-", ":-", "--:", ":-:", "---", ":", "[a]", "[a", "b]", "[x]y_1",
                                                       "`", "|", "\\", "\\|", "<br>", "42", "true", "```", "~~~ x",
                                                       "# h", "> q", "- x", "1. x", "2) x", "<div>", "<!--", "\\# h",
                                                       "1\\. x"};
        static const std::vector<std::string> pieces = {"a", "b", "Z", "1", "|", "\\", "[", "]", "-", ":", "`", "_",
                                                        "<br>", "\xC3\xA9", "\xE6\x9D\xB1", "\xF0\x9F\x99\x82", "!"};
        if (below(4) == 0)
            return pick(whole);
        std::string text;
        const std::uint64_t length = 1 + below(6);
        for (std::uint64_t i = 0; i < length; ++i) {
            // Inner white space only.
            if (i > 0 && i + 1 < length && below(6) == 0)
                text += below(2) == 0 ? " " : "\t";
            text += below(5) == 0 ? backslashBesidePunctuation() : pick(pieces);
        }
        return text;
    }

    std::string backslashBesidePunctuation()
    {
        static const std::string punctuation = asciiPunctuation();
        const char c = punctuation[below(punctuation.size())];
        return below(2) == 0 ? std::string{'\\', c} : std::string{c, '\\'};
    }

    ColumnHeading heading()
    {
        switch (below(4)) {
        case 0:
            return ColumnHeading::none();
        case 1:
            return ColumnHeading::text("");
        default:
            return ColumnHeading::text(cellText());
        }
    }

    Alignment alignment()
    {
        static const Alignment alignments[] = {Alignment::unspecified, Alignment::left, Alignment::right, Alignment::center};
        return alignments[below(4)];
    }

    std::string captionText()
    {
        static const std::vector<std::string> pieces = {"Sales", " ", "[", "]", "\\", "|", "Q1", "]x", "\xC3\xA9"};
        std::string text;
        const std::uint64_t length = below(5);
        for (std::uint64_t i = 0; i < length; ++i)
            text += pick(pieces);
        return text;
    }

    std::mt19937_64 random_;
};

// Why the table read back differs from the one written, or empty text when it does not.
std::string difference(const Table& written, MarkdownTableVariant variant, bool hasHeadingRow, const MarkdownTable& read)
{
    const MarkdownTableVariant expectedVariant = variant == MarkdownTableVariant::unspecified() ? MarkdownTableVariant::bothPipes() : variant;
    if (read.variant() != expectedVariant)
        return "variant " + std::to_string(read.variant().rawValue);
    if (read.tableSize() != written.tableSize())
        return "size " + read.tableSize().text();
    if (read.caption() != written.caption())
        return "caption " + read.caption().value_or("(none)");
    const TableSize size = written.tableSize();
    for (std::uint64_t c = 1; c <= size.columns.value; ++c) {
        const Index column(c);
        const ColumnHeading heading = written.heading(column);
        const ColumnHeading expectedHeading = heading.string().empty() ? ColumnHeading::none() : heading;
        if (read.heading(column) != expectedHeading)
            return "heading " + read.heading(column).debugText();
        const Alignment expectedAlignment = hasHeadingRow ? written.alignment(column) : Alignment::unspecified;
        if (read.alignment(column) != expectedAlignment)
            return "alignment " + debugText(read.alignment(column));
        for (std::uint64_t r = 1; r <= size.rows.value; ++r) {
            const CellData expected = written.cellData(column, Index(r));
            const CellData actual = read.cellData(column, Index(r));
            if (actual.kind() != expected.kind() || actual.displayText() != expected.displayText())
                return "cell " + Coordinates{column, Index(r)}.text() + " " + actual.debugText();
        }
    }
    return {};
}

TEST(MarkdownRoundTrip, EveryTableReadsBackAsWritten)
{
    const MarkdownTableVariant variants[] = {{0}, {1}, {2}, {3}, MarkdownTableVariant::unspecified()};
    TableGenerator generator(20261214);
    const MarkdownImporter importer;
    int failures = 0;
    for (int i = 0; i < 500 && failures < 5; ++i) {
        const Table table = generator.table();
        for (MarkdownTableVariant variant : variants) {
            for (bool skipPadding : {false, true}) {
                const std::string text = NormalizeMarkdownTable(table, variant, std::nullopt, false, skipPadding).text();
                const ImportedMarkdown imported = importer.importContents(text, TableFactory(), ImportOptions());
                const MarkdownParts& parts = imported.contents.parts();
                const MarkdownLines lines = MarkdownLines::split(text);
                const bool hasHeadingRow = lines.lines.size() >= 2 && MarkdownSyntax::isHeaderSeparator(lines.lines[1]);
                std::string problem = parts.size() != 1 || !parts.front().isTable()
                    ? std::to_string(parts.size()) + " parts"
                    : difference(table, variant, hasHeadingRow, parts.front().table());
                if (!problem.empty()) {
                    ADD_FAILURE() << problem << "\nvariant " << variant.rawValue << (skipPadding ? ", unpadded" : ", padded")
                                  << "\n" << table.debugText() << "\ncaption " << table.caption().value_or("(none)")
                                  << "\nwritten:\n" << text;
                    ++failures;
                }
            }
        }
    }
}

// Texts with a backslash before and after every ASCII punctuation character, in headings, cells
// and the caption, in every pipe style, padded or not.
TEST(MarkdownRoundTrip, BackslashesNextToEveryPunctuationCharacterReadBack)
{
    const MarkdownImporter importer;
    for (const char c : asciiPunctuation()) {
        const std::string p(1, c);
        Table table(TableSize(3, 2), {{{Index(1), Index(1)}, CellData::text("\\" + p)},
                                      {{Index(2), Index(1)}, CellData::text(p + "\\")},
                                      {{Index(3), Index(1)}, CellData::text("a\\" + p + "b")},
                                      {{Index(1), Index(2)}, CellData::text("\\\\" + p + "\\")},
                                      {{Index(2), Index(2)}, CellData::text(p + "\\" + p)},
                                      {{Index(3), Index(2)}, CellData::text("\\" + p + p + "\\\\")}});
        table.setColumnMetadata(Index(1), ColumnHeading::text("h\\" + p), Alignment::unspecified);
        table.setColumnMetadata(Index(2), ColumnHeading::text(p + "\\h"), Alignment::right);
        table.setCaption("c\\" + p + "\\");
        for (const std::int64_t variant : {0, 1, 2, 3}) {
            for (const bool skipPadding : {false, true}) {
                const std::string text =
                    NormalizeMarkdownTable(table, MarkdownTableVariant{variant}, std::nullopt, false, skipPadding).text();
                const ImportedMarkdown imported = importer.importContents(text, TableFactory(), ImportOptions());
                const MarkdownTable* read = imported.contents.table(0);
                ASSERT_NE(read, nullptr) << text;
                EXPECT_EQ(imported.contents.parts().size(), 1u) << text;
                EXPECT_EQ(difference(table, MarkdownTableVariant{variant}, true, *read), "") << text;
            }
        }
    }
}

// Only the delimiter row shows alignments, so a table without heading text that has one gets
// a heading row of blank headings; the headings read back as none.
TEST(MarkdownRoundTrip, AlignmentsOfATableWithoutHeadingTextReadBack)
{
    Table table(TableSize(2, 2), {{{Index(1), Index(1)}, CellData::text("a")}, {{Index(2), Index(2)}, CellData::text("b")}});
    table.setColumnMetadata(Index(2), ColumnHeading::none(), Alignment::center);
    for (const std::int64_t variant : {0, 1, 2, 3}) {
        for (const bool skipPadding : {false, true}) {
            const std::string text = NormalizeMarkdownTable(table, MarkdownTableVariant{variant}, std::nullopt, false, skipPadding).text();
            const ImportedMarkdown imported = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
            const MarkdownTable* read = imported.contents.table(0);
            ASSERT_NE(read, nullptr) << text;
            EXPECT_EQ(imported.contents.parts().size(), 1u) << text;
            EXPECT_TRUE(tableContentsEqual(read->table(), table)) << text << "\n" << read->debugText();
            EXPECT_EQ(read->variant().rawValue, variant) << text;
        }
    }
}

// A table without a leading pipe may start the file: a first cell that would read there as a
// byte-order mark in the file's encoding must not, whether it is a heading or a body cell.
TEST(MarkdownRoundTrip, AFirstCellThatLooksLikeAByteOrderMarkReadsBackInTheFilesEncoding)
{
    for (const ByteOrderMarkLookalike& c : byteOrderMarkLookalikes()) {
        for (const bool headed : {true, false}) {
            Table table(TableSize(2, 1), {{{Index(1), Index(1)}, CellData::text(headed ? "x" : c.text)},
                                          {{Index(2), Index(1)}, CellData::text("y")}});
            if (headed)
                table.setColumnMetadata(Index(1), ColumnHeading::text(c.text), Alignment::unspecified);
            for (const std::int64_t variant : {0, 2}) {
                const std::string text = NormalizeMarkdownTable(table, MarkdownTableVariant{variant}).text();
                for (const TextEncoding encoding : c.encodings) {
                    const DecodedText decoded = decodeText(encodeText(text, encoding));
                    const ImportedMarkdown imported = MarkdownImporter().importContents(decoded.text, TableFactory(), ImportOptions());
                    const MarkdownTable* read = imported.contents.table(0);
                    ASSERT_NE(read, nullptr) << testing::PrintToString(text);
                    EXPECT_TRUE(tableContentsEqual(read->table(), table)) << testing::PrintToString(text) << "\n" << read->debugText();
                    EXPECT_EQ(decoded.encoding, encoding) << testing::PrintToString(text);
                }
            }
        }
    }
}

// A document whose tables stand as the writer writes them comes back byte for byte, its text
// parts untouched, also with CR LF line ends.
TEST(MarkdownRoundTrip, DocumentsReadBackByteForByte)
{
    const std::string document = "# Title  \n\nIntro\twith a tab. \n\n"
                                 "| Name  | Qty |\n| :---- | --: |\n| Apple |   3 |\n| Fig   |  12 |\n[Fruit]\n\n"
                                 "Between the tables\n\n"
                                 "| a | b\n| - | -\n| 1 | 2\n\n"
                                 "[1]: https://example.org\n  \n";
    std::string crlfDocument;
    for (char c : document)
        crlfDocument += c == '\n' ? std::string("\r\n") : std::string(1, c);
    for (const std::string& text : {document, crlfDocument}) {
        const ImportedMarkdown imported = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
        ASSERT_EQ(imported.contents.tableCount(), 2u);
        const std::vector<std::string> lines = FragmentedMarkdownRowStream(imported.contents.parts(), false).lines();
        std::string written;
        for (std::size_t i = 0; i < lines.size(); ++i)
            written.append(i == 0 ? "" : lineEndingText(imported.lineEnding)).append(lines[i]);
        EXPECT_EQ(written, text);
    }
}

// Found by the round-trip fuzz target: a row indented by four spaces opens no fence, and its
// first cell "```js" was written back at the start of its line, where it opened one that took
// that row and every row after it out of the table.
TEST(MarkdownRoundTrip, AFirstCellThatWouldOpenAFenceStaysInItsTable)
{
    const std::string document = "a | b\n--- | ---\n    ```js | y\nz | w";
    const ImportedMarkdown imported = MarkdownImporter().importContents(document, TableFactory(), ImportOptions());
    ASSERT_EQ(imported.contents.tableCount(), 1u);
    const MarkdownTable& table = *imported.contents.table(0);
    ASSERT_EQ(table.cellData(Index(1), Index(1)), CellData::text("```js"));
    for (const bool skipPadding : {false, true}) {
        const std::string text = FragmentedMarkdownRowStream(imported.contents.parts(), skipPadding).text();
        const ImportedMarkdown reread = MarkdownImporter().importContents(text, TableFactory(), ImportOptions());
        ASSERT_EQ(reread.contents.parts().size(), 1u) << text;
        ASSERT_EQ(reread.contents.tableCount(), 1u) << text;
        EXPECT_TRUE(tableContentsEqual(reread.contents.table(0)->table(), table.table())) << text;
    }
}

} // namespace
