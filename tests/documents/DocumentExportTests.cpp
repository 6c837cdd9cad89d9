#include "DocumentsTestSupport.h"
#include "TableBuilders.h"
#include "TestCaseNames.h"

#include "documents/FileError.h"
#include "documents/ImportingDocuments.h"
#include "documents/SelectedTableText.h"
#include "formats/TextDecoding.h"
#include "formats/TextOutput.h"

#include <gtest/gtest.h>

namespace {

DocumentState stateOf(Table table) { return DocumentState(Document::singleTable(EditableTable(std::move(table)))); }

DocumentState importedState(DocumentType type, const std::string& bytes)
{
    return DocumentState(DocumentImporter().importDocument(bytes, type).document);
}

const SerializerRenderOptions markdownOptions = SerializerRenderOptions::markdown(MarkdownTableVariant::bothPipes(), true, false);
const SerializerRenderOptions latexOptions = SerializerRenderOptions::latex(LatexRenderOptions::all);
const SerializerRenderOptions htmlOptions = SerializerRenderOptions::html(HTMLRenderOptions::includeHead());
const SerializerRenderOptions jsonOptions = SerializerRenderOptions::json(JSONTraits{true});

struct MismatchCase {
    const char* name;
    DocumentType type;
    SerializerRenderOptions options;
    bool mismatched;
};

const MismatchCase mismatchCases[] = {
    {"markdown with latex options", DocumentType::markdown, latexOptions, true},
    {"markdown with csv options", DocumentType::markdown, SerializerRenderOptions::csv(), true},
    {"latex with html options", DocumentType::latex, htmlOptions, true},
    {"html with markdown options", DocumentType::html, markdownOptions, true},
    {"html with json options", DocumentType::html, jsonOptions, true},
    {"csv takes any options", DocumentType::csv, markdownOptions, false},
    {"json takes latex options", DocumentType::json, latexOptions, false},
    {"markdown with its own options", DocumentType::markdown, markdownOptions, false},
    {"latex with its own options", DocumentType::latex, latexOptions, false},
    {"html with its own options", DocumentType::html, htmlOptions, false},
};

class RenderOptionsOfAnotherFormat : public testing::TestWithParam<MismatchCase> {};

TEST_P(RenderOptionsOfAnotherFormat, areRefusedBeforeAnythingIsWritten)
{
    const MismatchCase& c = GetParam();
    std::string written;
    const auto write = [&] {
        DocumentExporter(testSettings()).write(c.type, stateOf(tableOf({{"1"}}, {"a"})), {}, c.options,
                                               [&](std::string_view bytes) { written += bytes; });
    };
    if (c.mismatched) {
        EXPECT_THROW(write(), SerializerRenderOptions::Error);
        EXPECT_EQ(written, "");
    } else {
        EXPECT_NO_THROW(write());
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, RenderOptionsOfAnotherFormat, testing::ValuesIn(mismatchCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

// What a document read in one format is written as in another, and in which encoding.
struct EncodingCase {
    const char* name;
    DocumentType readAs;
    std::string bytes;
    DocumentType writtenAs;
    std::string expected;
};

const EncodingCase encodingCases[] = {
    {"json from a csv with a UTF-8 byte-order mark has none", DocumentType::csv, "\xEF\xBB\xBF" "a\n\xC3\xA9", DocumentType::json,
     "[{\"a\":\"\xC3\xA9\"}]"},
    {"json from a UTF-16 csv is UTF-8", DocumentType::csv, wideASCII("a\n1", 2, false), DocumentType::json, "[{\"a\":\"1\"}]"},
    {"json from a Windows-1252 csv is UTF-8", DocumentType::csv, "a\ncaf\xE9", DocumentType::json,
     "[{\"a\":\"caf\xC3\xA9\"}]"},
    {"json read with a byte-order mark keeps it", DocumentType::json, "\xEF\xBB\xBF[{\"a\":1}]", DocumentType::json,
     "\xEF\xBB\xBF[{\"a\":1}]"},
    {"json read in UTF-16 stays UTF-16", DocumentType::json, wideASCII("[{\"a\":1}]", 2, true), DocumentType::json,
     wideASCII("[{\"a\":1}]", 2, true)},
    {"csv from UTF-16 json keeps the document's encoding", DocumentType::json, wideASCII("[{\"a\":1}]", 2, false),
     DocumentType::csv, wideASCII("a\n1", 2, false)},
    {"latex from a UTF-16 csv is UTF-8", DocumentType::csv, wideASCII("a\n1", 2, false), DocumentType::latex,
     "\\documentclass{article}\n\\begin{document}\n"},
    {"csv from markdown keeps its CR LF line ends", DocumentType::markdown, "| a |\r\n| - |\r\n| 1 |\r\n", DocumentType::csv,
     "a\r\n1\r\n"},
    {"markdown from csv ends with the csv's last line end", DocumentType::csv, "a\r\n1\r\n", DocumentType::markdown,
     "| a |\r\n| - |\r\n| 1 |\r\n"},
};

class WrittenInAnotherFormat : public testing::TestWithParam<EncodingCase> {};

TEST_P(WrittenInAnotherFormat, usesTheEncodingItsReadersTake)
{
    const EncodingCase& c = GetParam();
    const ImportedDocument imported = DocumentImporter().importDocument(c.bytes, c.readAs);
    const std::string written = DocumentExporter(testSettings()).data(c.writtenAs, DocumentState(imported.document),
                                                                      configurationOf(imported), std::nullopt);
    EXPECT_TRUE(written.starts_with(c.expected)) << testing::PrintToString(written);
    if (c.writtenAs != DocumentType::latex) {
        EXPECT_EQ(written, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, WrittenInAnotherFormat, testing::ValuesIn(encodingCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(DocumentExport, writesTheByteOrderMarkOncePerFile)
{
    // Long enough to be handed on in several blocks.
    TextRows rows(100000, {"row text that takes some room", "\xC3\xA9"});
    const DocumentState state = stateOf(tableOf(rows, {"a", "b"}));
    const std::string written =
        DocumentExporter(testSettings()).data(DocumentType::csv, state, {TextEncoding::utf16LittleEndian, ',', {}}, std::nullopt);
    ASSERT_GT(written.size(), 2 * TextOutput::blockSize);
    std::size_t marks = 0;
    for (std::size_t at = 0; at + 1 < written.size(); at += 2)
        marks += written.compare(at, 2, "\xFF\xFE") == 0;
    EXPECT_EQ(marks, 1u);
    EXPECT_EQ(decodeText(written).text, DocumentExporter(testSettings()).data(DocumentType::csv, state, {}, std::nullopt));
}

struct LargeExportCase {
    const char* name;
    DocumentType type;
    std::optional<SerializerRenderOptions> options;
};

const LargeExportCase largeExportCases[] = {
    {"markdown", DocumentType::markdown, markdownOptions},
    {"csv", DocumentType::csv, SerializerRenderOptions::csv()},
    {"json", DocumentType::json, jsonOptions},
    {"html", DocumentType::html, htmlOptions},
    {"html page without options", DocumentType::html, std::nullopt},
    {"latex", DocumentType::latex, latexOptions},
    {"latex without options", DocumentType::latex, std::nullopt},
};

class LargeExport : public testing::TestWithParam<LargeExportCase> {};

// A file is handed to the writer as its text is made, so that a large table's file is never
// held whole (nor in several copies) on its way.
TEST_P(LargeExport, reachesTheFileBlockByBlock)
{
    const LargeExportCase& c = GetParam();
    static const DocumentState state =
        stateOf(tableOf(TextRows(100000, {"row text that takes some room", "caf\xC3\xA9 & <b>"}), {"a", "b"}));
    std::size_t written = 0;
    std::size_t largestBlock = 0;
    DocumentExporter(testSettings()).write(c.type, state, {}, c.options, [&](std::string_view block) {
        written += block.size();
        largestBlock = std::max(largestBlock, block.size());
    });
    ASSERT_GT(written, 3 * TextOutput::blockSize);
    EXPECT_LE(largestBlock, 2 * TextOutput::blockSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargeExport, testing::ValuesIn(largeExportCases),
                         [](const auto& info) { return testCaseName(info.param.name); });

TEST(DocumentExport, failsWhenTheEncodingCannotHoldTheText)
{
    const DocumentState state = stateOf(tableOf({{"\xE4\xB8\xAD"}}, {"a"}));
    for (DocumentType type : {DocumentType::markdown, DocumentType::csv, DocumentType::html}) {
        try {
            DocumentExporter(testSettings()).data(type, state, {TextEncoding::windows1252, ',', {}}, std::nullopt);
            ADD_FAILURE() << "written";
        } catch (const FileError& error) {
            EXPECT_EQ(error.errorCase(), FileError::Case::serializationFailure);
        }
    }
}

TEST(DocumentExport, keepsTheDelimiterTheFileWasReadWith)
{
    for (const std::string bytes : {"a;b\n1;2", "a\tb\n1\t2"}) {
        const ImportedDocument imported = DocumentImporter().importDocument(bytes, DocumentType::csv);
        EXPECT_EQ(imported.csvDelimiterCharacter, bytes[1]);
        EXPECT_EQ(DocumentExporter(testSettings()).data(DocumentType::csv, DocumentState(imported.document), configurationOf(imported),
                                          std::nullopt),
                  bytes);
    }
}

TEST(DocumentExport, writesOnlyTheSelectedTableAsCSV)
{
    const DocumentState state = importedState(DocumentType::markdown, "| a |\n| - |\n| 1 |\n\n| b |\n| - |\n| 2 |\n");
    EXPECT_EQ(DocumentExporter(testSettings()).data(DocumentType::csv, state.withSelectedTable(1), {}, std::nullopt), "b\n2");
    EXPECT_EQ(DocumentExporter(testSettings()).data(DocumentType::csv, importedState(DocumentType::markdown, "no table"), {}, std::nullopt),
              "");
}

TEST(DocumentExport, padsMarkdownAsTheSettingSaysWithoutOptions)
{
    const DocumentState state = stateOf(tableOf({{"1"}}, {"long"}));
    EXPECT_EQ(DocumentExporter(testSettings(true)).data(DocumentType::markdown, state, {}, std::nullopt),
              "| long |\n| ---- |\n| 1    |");
    EXPECT_EQ(DocumentExporter(testSettings(false)).data(DocumentType::markdown, state, {}, std::nullopt),
              "| long |\n| ---- |\n| 1 |");
}

TEST(DocumentExport, writesJSONInTheLayoutItWasReadIn)
{
    const std::string pretty = "[\n  {\n    \"a\": 1\n  }\n]";
    EXPECT_EQ(DocumentExporter(testSettings()).data(DocumentType::json, importedState(DocumentType::json, pretty), {}, std::nullopt), pretty);
    EXPECT_EQ(DocumentExporter(testSettings()).data(DocumentType::json, importedState(DocumentType::json, pretty), {}, latexOptions), pretty);
    EXPECT_EQ(DocumentExporter(testSettings()).data(DocumentType::json, importedState(DocumentType::csv, "a\n1"), {}, std::nullopt),
              "[{\"a\":\"1\"}]");
}

TEST(DocumentImport, readsMarkdownWithoutTablesAsText)
{
    const ImportedDocument imported = DocumentImporter().importDocument(std::string("# Notes\n"), DocumentType::markdown);
    EXPECT_EQ(imported.document.kind(), Document::Case::noTable);
    EXPECT_EQ(imported.csvDelimiterCharacter, ',');
    EXPECT_EQ(imported.lineEnds, (LineEnds{LineEnding::lf, true}));
}

TEST(DocumentImport, refusesTheTypesThatAreOnlyWritten)
{
    for (DocumentType type : {DocumentType::latex, DocumentType::html}) {
        try {
            DocumentImporter().importDocument(std::string("x"), type);
            ADD_FAILURE() << "read";
        } catch (const UnsupportedDocumentImporting::Error& error) {
            EXPECT_EQ(error.message(), "This file format is not supported for import. Please report this issue.");
        }
    }
}

TEST(SelectedTableText, rendersTheTableAloneWithHTMLOrLatexOptions)
{
    const DocumentState state = stateOf(tableOf({{"1"}}, {"a"}));
    EXPECT_TRUE(selectedTableText(state, htmlOptions, testSettings()).starts_with("<table"));
    EXPECT_NE(selectedTableText(state, latexOptions, testSettings()).find("\\begin{tabular}"), std::string::npos);
    EXPECT_THROW(selectedTableText(state, jsonOptions, testSettings()), SerializerRenderOptions::Error);
}

} // namespace
