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
    std::string text(documentOpening);
    text.append(body).append(documentClosing);
    return text;
}
