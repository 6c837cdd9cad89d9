#include "sheets/ExportOptionChoices.h"

#include "export/HTMLElement.h"
#include "export/HTMLExportDefaults.h"
#include "utilities/Localized.h"

HTMLRenderOptions renderOptions(const HTMLOptionsChoice& choice)
{
    std::int64_t bits = 0;
    if (choice.includeHead)
        bits |= HTMLRenderOptions::includeHead().rawValue;
    if (choice.includeCaption)
        bits |= HTMLRenderOptions::includeCaption().rawValue;
    if (choice.useCustomColumnPrefix)
        bits |= HTMLRenderOptions::useCustomColumnPrefix().rawValue;
    if (choice.includeAlternatingRowStyles)
        bits |= HTMLRenderOptions::alternatingRowStyles().rawValue;
    return HTMLRenderOptions(bits, choice.customHeaderPrefix);
}

LatexRenderOptions renderOptions(const LatexOptionsChoice& choice)
{
    LatexRenderOptions options;
    if (choice.includeLabel)
        options.formUnion(LatexRenderOptions::includeLabel);
    if (choice.includeCaption)
        options.formUnion(LatexRenderOptions::includeCaption);
    if (choice.center)
        options.formUnion(LatexRenderOptions::centering);
    if (choice.boldHeaders)
        options.formUnion(LatexRenderOptions::boldHeaders);
    return options;
}

JSONRenderOptions renderOptions(const JSONOptionsChoice& choice)
{
    return choice.prettyPrinted ? JSONRenderOptions::prettyPrinted : JSONRenderOptions();
}

MarkdownPipeStyle presetPipeStyle(MarkdownTableVariant initialVariant)
{
    const bool leading = initialVariant.contains(MarkdownTableVariant::leadingPipe());
    const bool trailing = initialVariant.contains(MarkdownTableVariant::trailingPipe());
    if ((leading && trailing) || initialVariant == MarkdownTableVariant::unspecified())
        return MarkdownPipeStyle::surroundingPipes;
    if (leading)
        return MarkdownPipeStyle::leadingPipe;
    if (trailing)
        return MarkdownPipeStyle::trailingPipe;
    return MarkdownPipeStyle::noPipes;
}

std::optional<MarkdownTableVariant> variantOfPipeStyleTag(int tag)
{
    switch (MarkdownPipeStyle(tag)) {
    case MarkdownPipeStyle::surroundingPipes: return MarkdownTableVariant::bothPipes();
    case MarkdownPipeStyle::leadingPipe: return MarkdownTableVariant::leadingPipe();
    case MarkdownPipeStyle::trailingPipe: return MarkdownTableVariant::trailingPipe();
    case MarkdownPipeStyle::noPipes: return MarkdownTableVariant::noPipes();
    }
    return std::nullopt;
}

std::string confirmButtonTitle(ExportFormat format, ExportAction action)
{
    const bool copy = action == ExportAction::copy;
    switch (format) {
    case ExportFormat::html:
        return copy ? localized("HTML Export Copy button", "Copy HTML")
                    : localized("HTML Export File button", "Save HTML File");
    case ExportFormat::json:
        return copy ? localized("JSON Export Copy button", "Copy JSON")
                    : localized("JSON Export File button", "Save JSON File");
    case ExportFormat::latex:
        return copy ? localized("LaTeX Export Copy button", "Copy LaTeX")
                    : localized("LaTeX Export Copy button", "Save LaTeX file");
    case ExportFormat::markdown:
        return copy ? localized("Markdown Export Copy button", "Copy Markdown")
                    : localized("Markdown Export File button", "Save Markdown File");
    }
    return {};
}

std::string prefixExample(bool useCustomPrefix, const std::string& typedPrefix, const AppSettings& settings)
{
    if (!useCustomPrefix)
        return "Example: <td>";
    const std::string prefix = typedPrefix.empty() ? cellPrefixOverride(settings) : typedPrefix;
    return "Example: <td" + html::attributeText({{"class", prefix + "-header1"}}) + ">";
}
