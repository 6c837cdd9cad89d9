#include "export/LatexExportBuilder.h"

#include "export/Latex.h"
#include "export/LatexTableBody.h"

namespace {

std::optional<std::string> command(std::string_view name, const std::optional<std::string>& argument)
{
    if (!argument || argument->empty())
        return std::nullopt;
    return "\\" + std::string(name) + "{" + *argument + "}";
}

char specificationLetter(Alignment alignment)
{
    switch (alignment) {
    case Alignment::right:
        return 'r';
    case Alignment::center:
        return 'c';
    case Alignment::unspecified:
    case Alignment::left:
        break;
    }
    return 'l';
}

void appendLines(std::vector<std::string>& lines, std::string_view text)
{
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        if (end > start)
            lines.emplace_back(text.substr(start, end - start));
        start = end + 1;
    }
}

} // namespace

LatexExportBuilder& LatexExportBuilder::centered()
{
    centering = true;
    return *this;
}

LatexExportBuilder& LatexExportBuilder::captioned(const std::optional<std::string>& text)
{
    caption = command("caption", text);
    return *this;
}

LatexExportBuilder& LatexExportBuilder::labelled(const std::optional<std::string>& text)
{
    label = command("label", text);
    return *this;
}

LatexExportBuilder& LatexExportBuilder::aligned(const std::vector<Alignment>& columnAlignments)
{
    if (columnAlignments.empty()) {
        alignments.reset();
        return *this;
    }
    std::string specification = "|";
    for (Alignment alignment : columnAlignments)
        specification.append(1, specificationLetter(alignment)).append("|");
    alignments = std::move(specification);
    return *this;
}

LatexExportBuilder& LatexExportBuilder::withBody(const LatexTableBody& tableBody)
{
    return withBodyText(tableBody.render());
}

LatexExportBuilder& LatexExportBuilder::withBodyText(std::string text)
{
    body = text.empty() ? std::nullopt : std::optional<std::string>(std::move(text));
    return *this;
}

std::vector<std::string> LatexExportBuilder::lines() const
{
    std::vector<std::string> result = openingLines();
    if (body)
        appendLines(result, *body);
    result.insert(result.end(), std::begin(closingLines), std::end(closingLines));
    return result;
}

std::vector<std::string> LatexExportBuilder::openingLines() const
{
    std::vector<std::string> result;
    result.emplace_back("\\begin{table}[]");
    if (centering)
        result.emplace_back(Latex::centeringLine);
    for (const auto& part : {caption, label})
        if (part)
            appendLines(result, *part);
    result.push_back("\\begin{tabular}{" + alignments.value_or("") + "}");
    result.emplace_back(Latex::rule);
    return result;
}
