#include "documents/DocumentType.h"

#include <array>

namespace {

constexpr std::array allTypes = {DocumentType::markdown, DocumentType::csv, DocumentType::latex, DocumentType::html,
                                 DocumentType::json};

} // namespace

std::string_view documentTypeIdentifier(DocumentType type)
{
    switch (type) {
    case DocumentType::markdown: return "net.daringfireball.markdown";
    case DocumentType::csv: return "public.csv";
    case DocumentType::latex: return "org.tug.tex";
    case DocumentType::html: return "public.html";
    case DocumentType::json: return "public.json";
    }
    return {};
}

std::optional<DocumentType> documentTypeWithIdentifier(std::string_view identifier)
{
    for (DocumentType type : allTypes) {
        if (documentTypeIdentifier(type) == identifier)
            return type;
    }
    return std::nullopt;
}
