#include "export/HTMLTable.h"

#include "export/EmptyLineFilter.h"

HTMLTable::HTMLTable(std::string_view className, const std::optional<std::string>& caption, std::string_view content)
    : HTMLTable()
{
    std::string text = "<table" + html::attributeText({{"class", std::string(className)}}) + ">\n";
    if (caption && !caption->empty())
        text.append("\n<caption>").append(*caption).append("</caption>\n");
    text.append(content).append("\n</table>");
    string.reserve(text.size());
    appendRemovingEmptyLines(string, text);
}
