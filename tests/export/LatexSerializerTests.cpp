#include "ExportTestSupport.h"

#include "export/LatexRenderer.h"
#include "export/LatexSerializer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace {

using O = LatexRenderOptions;

Table stock()
{
    return makeTable({"Name", "Qty"}, {Alignment::left, Alignment::right}, textRows({{"Ann", "3"}, {"Bob", "12"}}), "Stock");
}

Table other()
{
    return makeTable({"X"}, {}, textRows({{"1"}}), "Other");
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
        {"no tables", documentWithoutTables(), std::nullopt, article("")},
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

// Compiles the text as a LaTeX document in a folder of its own; returns the log on failure.
std::optional<std::string> compileFailure(const std::string& source)
{
    std::string folderTemplate = (std::filesystem::temp_directory_path() / "latex-export-XXXXXX").string();
    if (!::mkdtemp(folderTemplate.data()))
        return "cannot create a temporary folder";
    const std::filesystem::path folder = folderTemplate;
    std::ofstream(folder / "table.tex") << source;
    const std::string command = "cd '" + folder.string() +
                                "' && pdflatex -interaction=nonstopmode -halt-on-error table.tex > /dev/null 2>&1";
    const int status = std::system(command.c_str());
    std::stringstream log;
    log << std::ifstream(folder / "table.log").rdbuf();
    std::filesystem::remove_all(folder);
    if (status != 0)
        return log.str();
    if (log.str().find("Missing character") != std::string::npos)
        return log.str();
    return std::nullopt;
}

TEST(LatexSerializerTests, EveryCharacterCompilesWithPdflatex)
{
    if (!onPath("pdflatex"))
        GTEST_SKIP() << "pdflatex is not on PATH; install texlive-latex-base to run this test";
    const std::string special = "\\ { } & % $ # _ ~ ^ \\\\ a_b #1 50% {x} \\textbf";
    const std::string letters = "Größe déjà vu çà Ærø Ñandú";
    Table table = makeTable({special, letters, "x_1"}, {Alignment::left, Alignment::center, Alignment::right},
                            textRows({{special, letters, "~^"}, {"\\", "%", "\\end{document}"}, {"a\nb", "", "&&"},
                                      {"a\n \nb", "c\r\rd\u0085", "e\u2028\u2029f\tg\x7F\x1B"}}),
                            special + " " + letters + " \r\r\n \n\f\v.\x01");
    const std::string document = LatexSerializer(true, std::nullopt).serializeDocument(singleTableDocument(table), TextEncoding::utf8);
    auto failure = compileFailure(document);
    EXPECT_FALSE(failure) << document << "\n--- log ---\n" << failure.value_or("");
}

} // namespace
