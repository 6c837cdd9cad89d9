#include "export/HTMLTable.h"

#include "export/EmptyLineFilter.h"

namespace {

void appendOpening(EmptyLineFilter& filter, std::string_view className, const std::optional<std::string>& caption)
{
    filter.append("<table" + html::attributeText({{"class", std::string(className)}}) + ">\n");
    if (caption && !caption->empty())
        filter.append("\n<caption>").append(*caption).append("</caption>\n");
}

constexpr std::string_view closing = "\n</table>";

} // namespace

HTMLTable::HTMLTable(std::string_view className, const std::optional<std::string>& caption,
                     std::initializer_list<std::string_view> contentParts)
    : HTMLTable()
{
    // Filtered piece by piece, so a large body is copied once.
    EmptyLineFilter filter(string);
    appendOpening(filter, className, caption);
    for (std::string_view part : contentParts)
        filter.append(part);
    filter.append(closing);
}

void HTMLTable::write(TextOutput& out, std::string_view className, const std::optional<std::string>& caption,
                      std::initializer_list<std::string_view> leadingParts, std::uint64_t rowCount,
                      const ParallelRowText::Render& renderRows)
{
    EmptyLineFilter filter(out.text);
    appendOpening(filter, className, caption);
    for (std::string_view part : leadingParts)
        filter.append(part);
    filter.append("<tbody>");
    // Every row element is lines of its own, none of them empty, and ends with a line feed: the
    // filter would leave the rows as they are, so they go to the output without it.
    out.text += '\n';
    out.pieceDone();
    ParallelRowText::write(rowCount, renderRows, out);
    out.text.append("</tbody>").append(closing);
    out.pieceDone();
}
