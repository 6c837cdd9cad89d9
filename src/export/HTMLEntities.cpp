#include "export/HTMLEntities.h"

void appendEscapedHTML(std::string& out, std::string_view text)
{
    std::size_t runStart = 0;
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        std::string_view entity;
        switch (text[pos]) {
        case '<': entity = "&lt;"; break;
        case '>': entity = "&gt;"; break;
        case '&': entity = "&amp;"; break;
        case '"': entity = "&quot;"; break;
        case '\'': entity = "&#039;"; break;
        default: continue;
        }
        out.append(text.substr(runStart, pos - runStart));
        out.append(entity);
        runStart = pos + 1;
    }
    out.append(text.substr(runStart));
}

std::string escapedHTML(std::string_view text)
{
    std::string result;
    result.reserve(text.size());
    appendEscapedHTML(result, text);
    return result;
}
