#include "export/HTMLTable.h"

#include "export/EmptyLineFilter.h"

HTMLTable::HTMLTable(std::string_view className, const std::optional<std::string>& caption,
                     std::initializer_list<std::string_view> contentParts)
    : HTMLTable()
{
    // Filtered piece by piece, so a large body is copied once.
    EmptyLineFilter filter(string);
    filter.append("<table" + html::attributeText({{"class", std::string(className)}}) + ">\n");
    if (caption && !caption->empty())
        filter.append("\n<caption>").append(*caption).append("</caption>\n");
    for (std::string_view part : contentParts)
        filter.append(part);
    filter.append("\n</table>");
}
