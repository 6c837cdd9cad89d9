#include "formats/serializers/MarkdownSerializer.h"

#include "formats/FragmentedMarkdownRowStream.h"
#include "formats/NormalizeMarkdownTable.h"

AppSettings& MarkdownSerializer::settings()
{
    if (!settings_)
        settings_.emplace();
    return *settings_;
}

NormalizeMarkdownTable MarkdownSerializer::normalizer(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                                                     std::optional<bool> ignoreCaption, std::optional<bool> skipPadding) const
{
    std::optional<MarkdownTableVariant> variantOverride = renderOptions_ ? std::optional(renderOptions_->initialVariant) : variant;
    bool ignore = ignoreCaption.value_or(renderOptions_ ? !renderOptions_->includeCaption : false);
    bool skip = skipPadding.value_or(renderOptions_ ? !renderOptions_->includePadding : false);
    return NormalizeMarkdownTable(table.asMarkdownTable(), variantOverride, ignore, skip);
}

void MarkdownSerializer::writeTable(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                                    std::optional<bool> ignoreCaption, std::optional<bool> skipPadding, const Sink& sink) const
{
    normalizer(table, variant, ignoreCaption, skipPadding).writeLines(sink);
}

std::string MarkdownSerializer::tableText(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                                          std::optional<bool> ignoreCaption, std::optional<bool> skipPadding) const
{
    return normalizer(table, variant, ignoreCaption, skipPadding).text();
}

std::vector<std::string> MarkdownSerializer::serializeTable(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                                                            std::optional<bool> ignoreCaption, std::optional<bool> skipPadding) const
{
    std::vector<std::string> lines;
    writeTable(table, variant, ignoreCaption, skipPadding, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}

void MarkdownSerializer::writeDocument(const Document& document, bool skipPadding, const Sink& sink) const
{
    if (const EditableTable* table = document.singleTable()) {
        writeTable(*table, std::nullopt, std::nullopt, skipPadding, sink);
        return;
    }
    const TableSequence* sequence = document.tableSequence() ? document.tableSequence() : document.existingContent();
    // Without render options the document is saved in its own format: a table still as it was
    // read keeps the lines it was read from.
    if (sequence)
        markdownRows(*sequence, skipPadding, !renderOptions_).writeLines(sink);
}

std::vector<std::string> MarkdownSerializer::serializeDocument(const Document& document, bool skipPadding) const
{
    std::vector<std::string> lines;
    writeDocument(document, skipPadding, [&](std::string_view line) { lines.emplace_back(line); });
    return lines;
}
