#pragma once

#include "formats/NormalizeMarkdownTable.h"
#include "model/MarkdownTableVariant.h"
#include "settings/AppSettings.h"
#include "model/Document.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Writes a whole document, or one table, as Markdown lines without line terminators; callers
// join them with "\n" and add no line feed after the last. The serializer reads no setting
// itself: its callers decide the padding (see settings()).
class MarkdownSerializer {
public:
    // The choices of the Markdown export sheet.
    struct RenderOptions {
        MarkdownTableVariant initialVariant = MarkdownTableVariant::bothPipes();
        bool includeCaption = true;
        bool includePadding = true;
    };
    using Sink = std::function<void(std::string_view line)>;

    explicit MarkdownSerializer(std::optional<RenderOptions> renderOptions = std::nullopt)
        : renderOptions_(renderOptions) {}

    const std::optional<RenderOptions>& renderOptions() const { return renderOptions_; }
    // Made on first use and kept.
    AppSettings& settings();

    // A single table follows the render options; a table sequence (and a document without a
    // table that still holds text) keeps every table's own pipes and caption and takes only
    // the padding choice. Without render options (saving in the document's own format) a table
    // that is still as it was read is written as the lines it was read from.
    std::vector<std::string> serializeDocument(const Document& document, bool skipPadding) const;
    // The same, line by line, for large documents.
    void writeDocument(const Document& document, bool skipPadding, const Sink& sink) const;

    // `variant`: the pipe style to write (none: the table's own, both pipes for a table that
    // has none); arguments left out fall back to the render options, then to false.
    std::vector<std::string> serializeTable(const EditableTable& table, std::optional<MarkdownTableVariant> variant = std::nullopt,
                                            std::optional<bool> ignoreCaption = std::nullopt,
                                            std::optional<bool> skipPadding = std::nullopt) const;
    void writeTable(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                    std::optional<bool> ignoreCaption, std::optional<bool> skipPadding, const Sink& sink) const;
    // The same lines joined with "\n" into one string sized once; for a table copied whole.
    std::string tableText(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                          std::optional<bool> ignoreCaption, std::optional<bool> skipPadding) const;

private:
    NormalizeMarkdownTable normalizer(const EditableTable& table, std::optional<MarkdownTableVariant> variant,
                                      std::optional<bool> ignoreCaption, std::optional<bool> skipPadding) const;

    std::optional<RenderOptions> renderOptions_;
    std::optional<AppSettings> settings_;
};
