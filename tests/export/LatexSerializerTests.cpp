#include "ExportTestSupport.h"

#include "export/LatexRenderer.h"
#include "export/LatexSerializer.h"

#include <gtest/gtest.h>

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using O = LatexRenderOptions;

Table stock()
{
    return makeTable({"Name", "Qty"}, textRows({{"Ann", "3"}, {"Bob", "12"}}), {Alignment::left, Alignment::right},
                     "Stock");
}

Table other()
{
    return makeTable({"X"}, textRows({{"1"}}), {}, "Other");
}

std::string article(const std::string& body)
{
    return "\\documentclass{article}\n\\begin{document}\n" + body + "\n\\end{document}";
}

TEST(LatexSerializerTests, DocumentsOfEveryShape)
{
    struct Case {
        const char* description;
        Document document;
        std::optional<O> options;
        std::string expected;
    } cases[] = {
        {"no options: all four", singleTableDocument(stock()), std::nullopt,
         article(LatexRenderer(stock(), O::all).renderedText())},
        {"options 0", singleTableDocument(stock()), O(),
         article("\\begin{table}[]\n\\begin{tabular}{|l|r|}\n\\hline\nName & Qty \\\\ \\hline\\hline\n"
                 "Ann  &   3 \\\\ \\hline\nBob  &  12 \\\\ \\hline\n\\end{tabular}\n\\end{table}")},
        {"no tables", noTableDocument(), std::nullopt, article("")},
        {"selected of several", markdownDocument({stock(), other()}, 1), O::includeCaption,
         article(LatexRenderer(other(), O::includeCaption).renderedText())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.description);
        EXPECT_EQ(LatexSerializer(true, c.options).serializeDocument(c.document, TextEncoding::utf8), c.expected);
    }
}

bool onPath(const std::string& program)
{
    const char* path = std::getenv("PATH");
    std::stringstream folders(path ? path : "");
    std::string folder;
    while (std::getline(folders, folder, ':'))
        if (!folder.empty() && ::access((std::filesystem::path(folder) / program).c_str(), X_OK) == 0)
            return true;
    return false;
}

// The outcome of compiling a LaTeX document: the log on failure, else the text pdftotext
// extracts from the PDF (empty when pdftotext is not at hand), line by line as printed (without
// -layout it would drop a hyphen at the end of a line as a word break).
struct Compilation {
    std::optional<std::string> failureLog;
    std::string printedText;
};

std::string contentsOf(const std::filesystem::path& file)
{
    std::stringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

// Compiles the text as a LaTeX document in a folder of its own.
Compilation compile(const std::string& source)
{
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "latex-export-XXXXXX").string();
    if (!::mkdtemp(folderTemplate.data()))
        return {"cannot create a temporary folder", ""};
    const std::filesystem::path folder = folderTemplate;
    std::ofstream(folder / "table.tex", std::ios::binary) << source;
    const std::string inFolder = "cd '" + folder.string() + "' && ";
    const int status =
        std::system((inFolder + "pdflatex -interaction=nonstopmode -halt-on-error table.tex > /dev/null 2>&1").c_str());
    Compilation compilation;
    const std::string log = contentsOf(folder / "table.log");
    if (status != 0 || log.find("Missing character") != std::string::npos)
        compilation.failureLog = log;
    else if (onPath("pdftotext") &&
             std::system((inFolder + "pdftotext -layout -enc UTF-8 table.pdf table.txt > /dev/null 2>&1").c_str()) == 0)
        compilation.printedText = contentsOf(folder / "table.txt");
    std::filesystem::remove_all(folder);
    return compilation;
}

TEST(LatexSerializerTests, EveryCharacterCompilesWithPdflatex)
{
    if (!onPath("pdflatex"))
        GTEST_SKIP() << "pdflatex is not on PATH; install texlive-latex-base to run this test";
    const std::string special = "\\ { } & % $ # _ ~ ^ \\\\ a_b #1 50% {x} \\textbf";
    const std::string letters = "Größe déjà vu çà Ærø Ñandú";
    Table table = makeTable({special, letters, "x_1"},
                            textRows({{special, letters, "~^"}, {"\\", "%", "\\end{document}"}, {"a\nb", "", "&&"},
                                      {"a\n \nb", "c\r\rd\u0085", "e\u2028\u2029f\tg\x7F\x1B"}}),
                            {Alignment::left, Alignment::center, Alignment::right},
                            special + " " + letters + " \r\r\n \n\f\v.\x01");
    const std::string document = LatexSerializer(true, std::nullopt).serializeDocument(singleTableDocument(table), TextEncoding::utf8);
    const auto failure = compile(document).failureLog;
    EXPECT_FALSE(failure) << document << "\n--- log ---\n" << failure.value_or("");
}

// What a reader can compare of a printed text: TeX sets every run of white space as one space
// and pdftotext guesses spaces from the gaps, so white space is left out; letters set as a base
// letter with an accent are extracted as two characters, so the text is composed (NFC).
std::string comparable(const std::string& text)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::UnicodeString composed =
        icu::Normalizer2::getNFCInstance(status)->normalize(icu::UnicodeString::fromUTF8(text), status);
    std::string result;
    composed.toUTF8String(result);
    std::erase_if(result, [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
    return result;
}

std::string replacingAll(std::string text, std::string_view from, std::string_view to)
{
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The exported document prints every caption, heading and cell as it is, under the default font
// encoding and under another one.
TEST(LatexSerializerTests, PrintsWhatTheCellsSay)
{
    if (!onPath("pdflatex") || !onPath("pdftotext"))
        GTEST_SKIP() << "pdflatex or pdftotext is not on PATH; install texlive-latex-base and poppler-utils";
    const std::vector<std::string> cells = {
        "\\", "{", "}", "$", "&", "#", "^", "_", "~", "%", "<", ">", "|", "--", "---", "-",
        "a\\b{c}$d&e#f^g_h~i%j", "<a> | b", "x--y---z", "1 -- 2 --- 3", "|x|", "<<>>", "\\textbf{x} \\\\",
        "Größe déjà vu çà Ærø Ñandú",
    };
    const std::string caption = "R&D <costs> | 50% -- {2024}_~^ #1 $ \\ déjà";
    const std::string heading = "Größe <a|b> --x";
    TextRows rows;
    for (const std::string& cell : cells)
        rows.push_back({cell});
    const Table table = makeTable({heading}, textRows(rows), {}, caption);
    const std::string document = LatexSerializer(true, std::nullopt).serializeDocument(singleTableDocument(table), TextEncoding::utf8);

    // The caption line, the heading, the rows top to bottom, and the page number.
    std::string expected = "Table 1: " + caption + heading;
    for (const std::string& cell : cells)
        expected += cell;
    expected += "1";

    // The default fonts have no glyph for some characters: "^" and "~" are set as the accents
    // U+02C6 and U+02DC, and "_" is drawn as a rule, which has no text.
    const Compilation defaultFonts = compile(document);
    ASSERT_FALSE(defaultFonts.failureLog) << document << "\n--- log ---\n" << defaultFonts.failureLog.value_or("");
    std::string withoutUnderscores = expected;
    std::erase(withoutUnderscores, '_');
    EXPECT_EQ(comparable(replacingAll(replacingAll(defaultFonts.printedText, "\u02C6", "^"), "\u02DC", "~")),
              comparable(withoutUnderscores))
        << document;

    const std::string fontsWithEveryGlyph = "\\usepackage[T1]{fontenc}\n\\usepackage{lmodern}\n\\begin{document}";
    const Compilation t1Fonts = compile(replacingAll(document, "\\begin{document}", fontsWithEveryGlyph));
    ASSERT_FALSE(t1Fonts.failureLog) << t1Fonts.failureLog.value_or("");
    EXPECT_EQ(comparable(t1Fonts.printedText), comparable(expected)) << document;
}

} // namespace
