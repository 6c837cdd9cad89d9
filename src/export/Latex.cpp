#include "export/Latex.h"

std::optional<Latex::DocumentClass> Latex::documentClass(std::string_view rawValue)
{
    if (rawValue == "article")
        return DocumentClass::article;
    return std::nullopt;
}

std::string_view Latex::rawValue(DocumentClass)
{
    return "article";
}

std::string Latex::document(std::string_view body)
{
    std::string text = "\\documentclass{";
    text.append(rawValue(DocumentClass::article)).append("}\n\\begin{document}\n");
    text.append(body).append("\n\\end{document}");
    return text;
}
