#include "export/HTMLStyleRules.h"

std::string_view cssTextAlign(Alignment alignment)
{
    switch (alignment) {
    case Alignment::right:
        return "right";
    case Alignment::center:
        return "center";
    case Alignment::unspecified:
    case Alignment::left:
        break;
    }
    return "left";
}

namespace {

void appendRule(std::string& out, std::string_view className, std::string_view selector, std::string_view property,
                std::string_view value)
{
    out.append(".").append(className).append(" ").append(selector);
    out.append(" { ").append(property).append(": ").append(value).append(" }\n");
}

} // namespace

std::string HTMLStyleRules::text() const
{
    std::string rules;
    for (std::size_t n = 1; n <= alignments.size(); ++n) {
        const std::string number = std::to_string(n);
        appendRule(rules, className, "th:nth-child(" + number + ")", "text-align", alignments[n - 1]);
        appendRule(rules, className, "td:nth-child(" + number + ")", "text-align", alignments[n - 1]);
        rules += '\n';
    }
    if (alternatingRowStyles) {
        appendRule(rules, className, "tr:nth-child(odd)", "background", oddRowBackground);
        appendRule(rules, className, "tr:nth-child(even)", "background", evenRowBackground);
        rules += '\n';
    }
    return rules;
}
