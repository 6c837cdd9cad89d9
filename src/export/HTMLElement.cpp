#include "export/HTMLElement.h"

#include "export/EmptyLineFilter.h"
#include "export/HTMLEntities.h"

namespace html {

void appendInline(std::string& out, std::string_view tag, std::string_view content)
{
    appendAttributed(out, tag, {}, content);
}

void appendBlock(std::string& out, std::string_view tag, std::string_view content)
{
    out.append("<").append(tag).append(">\n");
    std::size_t before = out.size();
    appendRemovingEmptyLines(out, content);
    if (out.size() != before)
        out += '\n';
    out.append("</").append(tag).append(">\n");
}

std::string attributeText(const HTMLAttributes& attributes)
{
    std::string text;
    for (const auto& [name, value] : attributes) {
        text.append(" ").append(name).append("=\"");
        appendEscapedHTML(text, value);
        text += '"';
    }
    return text;
}

void appendAttributed(std::string& out, std::string_view tag, std::string_view attributeText, std::string_view content)
{
    auto write = [&](std::string& target) {
        target.append("<").append(tag).append(attributeText).append(">");
        appendRemovingEmptyLines(target, content);
        target.append("</").append(tag).append(">");
    };
    // The filtered content never starts or ends with a break, so the whole element needs
    // filtering again only when the open tag itself holds a line break.
    if (hasNoLineBreak(attributeText) && hasNoLineBreak(tag)) {
        write(out);
        return;
    }
    std::string element;
    write(element);
    appendRemovingEmptyLines(out, element);
}

} // namespace html

HTMLDocument::HTMLDocument(std::string_view content, std::optional<std::string_view> charset) : HTMLDocument()
{
    appendOpening(string, charset);
    appendRemovingEmptyLines(string, content);
    string += closing;
}

void HTMLDocument::appendOpening(std::string& out, std::optional<std::string_view> charset)
{
    out += "<!DOCTYPE html>\n<html>\n";
    if (charset) {
        out += "<meta charset=\"";
        out += *charset;
        out += "\">\n";
    }
}
