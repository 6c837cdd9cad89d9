#pragma once

#include <optional>
#include <string>
#include <string_view>

// LaTeX source text, and the fixed pieces the LaTeX export writes.
struct Latex {
    enum class DocumentClass { article };

    std::string string;

    // "article" for the one class; none for any other text.
    static std::optional<DocumentClass> documentClass(std::string_view rawValue);
    static std::string_view rawValue(DocumentClass documentClass);

    // "\documentclass{article}", "\begin{document}", the body and "\end{document}" on lines of
    // their own, with no line feed at the end; an empty body leaves an empty line.
    static std::string document(std::string_view body);
    // What `document` writes before the body and after it.
    static constexpr std::string_view documentOpening = "\\documentclass{article}\n\\begin{document}\n";
    static constexpr std::string_view documentClosing = "\n\\end{document}";

    // Ends every row, the header row followed by one more rule.
    static constexpr std::string_view rowEnd = " \\\\ \\hline";
    static constexpr std::string_view rule = "\\hline";
    static constexpr std::string_view centeringLine = "\\centering";
    static constexpr std::string_view boldOpening = "{\\bfseries ";
    static constexpr std::string_view boldClosing = "}";
};
